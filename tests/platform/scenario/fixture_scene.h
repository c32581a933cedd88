#pragma once
// A small reader of scene files for the runner's own tests: objects, children, components and their fields,
// references by "#id". No prefabs, no assets. The game reads scenes with the scene loader; this only lets the
// runner's tests build rooms without it.
#include <filesystem>

#include "platform/scenario/scene_files.h"

namespace qh::test {

SceneLoadResult LoadFixtureScene(Engine& engine, const std::filesystem::path& file);
// load and folderBuilder (NAME.json of the folder) on top of LoadFixtureScene.
SceneFiles FixtureSceneFiles();

}  // namespace qh::test
