// What one drawn frame of the building costs at 1280 x 720 off-screen: the scene through the player's camera
// and the HUD over it, finished by the driver (so software GL's whole cost is counted). Needs a display:
// run under `xvfb-run -a` where there is none; it reports an error and measures nothing without one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"
#include "platform/window/game_view.h"

namespace qh {
namespace {

void BM_BuildingDrawnFrame1280x720(benchmark::State& state) {
  if (!DisplayNamed()) return state.SkipWithError("no display: run under xvfb-run -a");
  GameView view;
  if (std::string error = view.Open("draw bench", 1280, 720, false); !error.empty())
    return state.SkipWithError(error.c_str());
  RegisterAllTypes();
  TypeRegistry::Get().ResetStatics();
  RecordingLog log;
  RecordingAnalytics analytics;
  MemorySettings settings;
  Random random;
  Engine engine(Services{&log, &analytics, &settings, &random});
  const std::filesystem::path scenes = std::filesystem::path(QH_SOURCE_DIR) / "scenes";
  SceneLoadResult loaded = LoadSceneFile(engine, scenes / "building.json", {scenes});
  if (!loaded.ok()) return state.SkipWithError(loaded.errors.front().c_str());
  // 0: where a night begins, lit by the moon alone; 1: in the party flat on the second floor, under its
  // disco light, where every pixel pays for a point light too.
  if (state.range(0) == 1) {
    GameObject* player = engine.FindSceneId("player");
    if (!player) return state.SkipWithError("no #player in the building");
    player->transform().SetPosition({6, 3.95f, -5});
  }
  for (int i = 0; i < 30; ++i)
    engine.RunFrame(1.0 / 60);
  for (auto _ : state) {
    view.Draw(engine, nullptr);
    view.Present();
  }
}
// Wall time is what a player waits; the CPU column is every thread's, software GL's drawing threads
// included, which a loaded machine stretches less than the wall clock.
BENCHMARK(BM_BuildingDrawnFrame1280x720)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace qh
