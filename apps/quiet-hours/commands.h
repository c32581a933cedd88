#pragma once
// The program's commands, each taking the files named after it and returning the exit status.
#include <filesystem>
#include <string>
#include <vector>

namespace qh::app {

// Runs scenario scripts: 0 every check held, 1 a check failed, 2 a file could not be read, parsed or loaded.
int RunScenarios(const std::vector<std::filesystem::path>& files);
// Reads scene files without keeping them and checks the level each holds: prints every load problem and
// finding, "ok FILE" for a file with none; 2 if any was an error, else 0.
int CheckScenes(const std::vector<std::filesystem::path>& files);
// The scene the game starts on when no scene is named: the splash, which hands over to the menu.
inline constexpr const char* kFirstScene = "splash";
// The scene file `quiet-hours play` runs: `scene` itself when it is a file, else NAME.json of the scenes
// folder when it is a plain scene name. Empty, with the reason in `why`, when it is neither.
std::filesystem::path FindPlayScene(const std::string& scene, std::string& why);
// Launches the game on one scene for `seconds` of frames, with the user's stored settings and analytics
// files: 0 when it ran, 2 when the scene could not be loaded.
int PlayScene(const std::filesystem::path& scene, double seconds);
// The same in a window, in real time, until the player quits (or for `seconds` when above 0). Sets
// `noWindow` and returns 0 at once when no window can be opened, so the caller can play headless instead.
int PlayWindowed(const std::filesystem::path& scene, double seconds, bool& noWindow);

struct ShotRequest {
  std::filesystem::path scene;     // may be empty when a scenario loads its own
  std::filesystem::path scenario;  // commands run before the frames, optional
  // When set, the scenario is followed only up to its first line that starts with this text (leading blanks
  // aside): a place the script passes on its way, such as a panel it then closes.
  std::string stopBefore;
  std::filesystem::path out;
  int frames = 1;
  int width = 1280, height = 720;
};
// Draws the frames off-screen and writes the last one as a PNG: 0 written, 1 a check of the scenario failed,
// 2 a file could not be read, loaded or written, 3 no display to draw with.
int ShotScene(const ShotRequest& request);

}  // namespace qh::app
