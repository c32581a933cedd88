// The building as the game ships it: how long scenes/building.json takes to load, and what one frame costs
// with the player riding the lift up and down the five floors (the cabin, the carried player, the
// soundscape's fades and the stair triggers all in the frame).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "building/lift_buttons.h"
#include "building/lift_controller.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh {
namespace {

// Services that keep nothing, so a long run measures the game and not a growing record of it.
struct QuietLog : DebugLog {
  void Log(std::string) override {}
  void Error(std::string) override {}
};
struct QuietAnalytics : Analytics {
  void Send(std::string) override {}
};

const std::filesystem::path kScenes = std::filesystem::path(QH_SOURCE_DIR) / "scenes";

struct Launch {
  QuietLog log;
  QuietAnalytics analytics;
  MemorySettings settings;
  Random random;
  std::unique_ptr<Engine> engine;

  Launch() {
    RegisterAllTypes();
    TypeRegistry::Get().ResetStatics();
    engine = std::make_unique<Engine>(Services{&log, &analytics, &settings, &random});
  }
  bool Load(benchmark::State& state) {
    SceneLoadResult r = LoadSceneFile(*engine, kScenes / "building.json", {kScenes});
    if (!r.ok()) state.SkipWithError(r.errors.front().c_str());
    return r.ok();
  }
};

void BM_BuildingLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto launch = std::make_unique<Launch>();
    state.ResumeTiming();
    if (!launch->Load(state)) return;
    state.PauseTiming();
    launch.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildingLoad)->Unit(benchmark::kMillisecond);

// The most memory the process has held so far, in megabytes: taken once the building is loaded and a frame
// has run, so it counts the loaded level (and the benchmark program around it).
double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The player walking: to and fro along a corridor at walking pace from where the building puts them, with
// everything else the frame has (doors, triggers, routines, the soundscape) running as it does.
void BM_BuildingFrameWalking(benchmark::State& state) {
  Launch launch;
  if (!launch.Load(state)) return;
  Engine& engine = *launch.engine;
  constexpr double kFrame = 1.0 / 60;
  engine.RunFrame(kFrame);
  GameObject* player = engine.FindWithTag("Player");
  if (!player) return state.SkipWithError("no player in the building");
  const Vec3 start = player->transform().position();
  constexpr float kPace = 1.4f;  // metres per second
  double t = 0;
  for (auto _ : state) {
    t += kFrame;
    // Four metres out and back.
    float along = 4.f - std::abs(std::fmod(static_cast<float>(t) * kPace, 8.f) - 4.f);
    player->transform().SetPosition(start + Vec3{along, 0, 0});
    engine.RunFrame(kFrame);
  }
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_BuildingFrameWalking)->Unit(benchmark::kMicrosecond);

void BM_BuildingFrameRidingTheLift(benchmark::State& state) {
  Launch launch;
  if (!launch.Load(state)) return;
  Engine& engine = *launch.engine;
  constexpr double kFrame = 1.0 / 60;
  engine.RunFrame(kFrame);
  auto* lift = engine.FindObjectOfType<LiftController>();
  GameObject* player = engine.FindWithTag("Player");
  if (!lift || !player || !lift->cabin) return state.SkipWithError("no lift or player in the building");
  // Into the cabin where it stands, then up and down between floors 1 and 5 for as long as the bench runs.
  player->transform().SetPosition(lift->cabin->position() + Vec3{0, 0.05f, 0});
  std::vector<LiftButtonInside*> buttons = engine.FindObjectsOfType<LiftButtonInside>();
  int nextFloor = 1;
  int64_t travelling = 0;
  for (auto _ : state) {
    if (!lift->used) {
      for (LiftButtonInside* b : buttons)
        if (b->floor == nextFloor) b->Use();
      nextFloor = nextFloor == 1 ? 5 : 1;
    }
    engine.RunFrame(kFrame);
    if (lift->cabinMoved) ++travelling;
  }
  state.counters["travelling_share"] =
      benchmark::Counter(static_cast<double>(travelling), benchmark::Counter::kAvgIterations);
  state.counters["rider_y"] = player->transform().position().y;
}
BENCHMARK(BM_BuildingFrameRidingTheLift)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qh
