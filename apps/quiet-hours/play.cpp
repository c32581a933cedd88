// `quiet-hours play SCENE [SECONDS]` without a display: a launch of the game on one scene (a file or a scene
// name) with the real stored settings and analytics files of the user's data folder. Frames of 1/60 s run as
// fast as they can; what the game logs and sends is printed as it happens.
#include <cmath>
#include <iostream>

#include "commands.h"
#include "launch.h"
#include "platform/scenario/scene_files.h"

namespace qh::app {

std::filesystem::path FindPlayScene(const std::string& scene, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(scene, ec)) return scene;
  if (IsPlainName(scene)) {
    std::filesystem::path named = ProjectScenesDir() / (scene + ".json");
    if (std::filesystem::is_regular_file(named, ec)) return named;
    why = "no scene file \"" + scene + "\" and no scene of that name (" + named.string() + ")";
    return {};
  }
  why = "no scene file \"" + scene + "\"";
  return {};
}

int PlayScene(const std::filesystem::path& scene, double seconds) {
  GameLaunch launch(LaunchData::User);
  if (!launch.Load(scene)) return 2;
  Engine& engine = launch.engine();
  const double frame = 1.0 / 60;
  const long frames = std::lround(seconds / frame);
  for (long i = 0; i < frames && !launch.quitRequested(); ++i)
    engine.RunFrame(frame);
  launch.Save();
  std::cout << Stamp(engine.time().time) << " stopped after " << engine.time().frameCount << " frames\n";
  return 0;
}

}  // namespace qh::app
