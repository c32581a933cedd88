// The scene loader on any text: a scene file and up to three prefab files, separated by lines "#prefab",
// are written to a scratch folder (prefabs named "a", "b", "c" in prefabs/), loaded into a fresh engine,
// which then runs two frames. A crash, a sanitizer report or a hang is a finding; errors are fine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (qh::RegisterAllTypes(), true);
  (void)registered;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  qh::fuzz::ClearScratch();
  const auto folder = qh::fuzz::ScratchFolder();
  const char* names[] = {"a", "b", "c"};
  constexpr std::string_view kSeparator = "\n#prefab\n";
  std::size_t cut = input.find(kSeparator);
  qh::fuzz::WriteScratch(folder / "scene.json", input.substr(0, cut));
  for (const char* name : names) {
    if (cut == std::string_view::npos) break;
    input.remove_prefix(cut + kSeparator.size());
    cut = input.find(kSeparator);
    qh::fuzz::WriteScratch(folder / "prefabs" / (std::string(name) + ".json"), input.substr(0, cut));
  }

  qh::RecordingLog log;
  qh::RecordingAnalytics analytics;
  qh::MemorySettings settings;
  qh::Random random(1);
  qh::Engine engine(qh::Services{&log, &analytics, &settings, &random});
  qh::SceneLoadOptions options{folder};
  engine.SetSceneBuilder(qh::SceneFolderBuilder(folder));
  if (qh::LoadSceneFile(engine, folder / "scene.json", options).ok()) {
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
  }
  return 0;
}
