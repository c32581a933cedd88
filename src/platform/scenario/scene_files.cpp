#include "platform/scenario/scene_files.h"

#include <cstdlib>

namespace qh {

SceneFiles ProjectSceneFiles() {
  SceneFiles f;
  f.load = [](Engine& e, const std::filesystem::path& file, const SceneLoadOptions& o) {
    return LoadSceneFile(e, file, o);
  };
  f.check = [](const std::filesystem::path& file, const SceneLoadOptions& o) {
    return CheckSceneFile(file, o);
  };
  f.folderBuilder = [](std::filesystem::path dir) { return SceneFolderBuilder(std::move(dir)); };
  return f;
}

std::filesystem::path ProjectScenesDir() {
  if (const char* dir = std::getenv("QH_SCENES_DIR"); dir && *dir) return dir;
  return std::filesystem::path(QH_SOURCE_DIR) / "scenes";
}

}  // namespace qh
