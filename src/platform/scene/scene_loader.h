#pragma once
// Scene files: JSON read in passes (build every object and set plain fields, resolve references, then the
// creation calls), with prefabs, assets, and one clear message per problem naming the file, line and column,
// the object path and the field.
//
// What this loader adds to the scene-file format:
// - "prefab:NAME" is a reference to a spawn template: prefabs/NAME.json (found as placements are) built once
// per
//   scene into an engine template that never wakes and that no scene query finds. Fields holding what gets
//   spawned (a drop, a broken version) take it; each spawn copies it.
// - Inside a prefab copy, "#id" looks first among the prefab's own ids (its root's id as the prefab file
// gives
//   it, its children's), then among the placing file's. Only the copy's root id (after overrides) is an id of
//   the scene, so one prefab can be placed many times.
// - An asset name declared twice (the scene and a prefab, or two prefabs) keeps its first declaration: the
//   scene's own "assets" block is read first.
// - A key given twice in one JSON object is an error, and nesting deeper than 128 levels is refused.
// - "*:Type" and "static:Type" are scenario-script forms and are refused in scene files.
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
