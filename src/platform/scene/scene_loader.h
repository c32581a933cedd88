#pragma once
// Scene files: JSON read in passes (build every object and set plain fields, resolve references, then the
// creation calls), with prefabs, assets, and one clear message per problem naming the file, line and column,
// the object path and the field.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace qh {

struct SceneLoadOptions {
  // The game's scenes folder: prefabs not found beside the scene file are looked up in its prefabs/ folder.
  std::filesystem::path gameScenesDir;
};

struct SceneLoadResult {
  std::string sceneName;
  std::vector<std::string> errors;  // empty: loaded
  bool ok() const { return errors.empty(); }
};

// Loads the file now, replacing the current scene only if the new one loaded without error.
SceneLoadResult LoadSceneFile(Engine& engine, const std::filesystem::path& file,
                              const SceneLoadOptions& options);

// Every problem of the file, without keeping anything of it (for `quiet-hours check`).
std::vector<std::string> CheckSceneFile(const std::filesystem::path& file, const SceneLoadOptions& options);

// The engine's builder for loads by name: NAME.json of the scenes folder.
Engine::SceneBuilder SceneFolderBuilder(std::filesystem::path scenesDir);

}  // namespace qh
