#pragma once
// How the runner and the command-line program reach scene files. The functions are passed in rather than
// called directly so the runner's own tests can build their rooms without the scene loader.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace qh {

struct SceneFiles {
  std::function<SceneLoadResult(Engine&, const std::filesystem::path&, const SceneLoadOptions&)> load;
  std::function<std::vector<std::string>(const std::filesystem::path&, const SceneLoadOptions&)> check;
  std::function<Engine::SceneBuilder(std::filesystem::path scenesDir)> folderBuilder;
};

// The scene loader's functions (LoadSceneFile, CheckSceneFile, SceneFolderBuilder).
SceneFiles ProjectSceneFiles();

// The game's scenes folder: QH_SCENES_DIR when set, else the source tree's scenes/.
std::filesystem::path ProjectScenesDir();

}  // namespace qh
