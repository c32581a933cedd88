/*
 * Wraps one SceneBuild per call for three uses. A load stops at the first problem, then commits or
 * discards. A check collects problems in a scratch engine and commits nothing. The folder builder
 * turns a scene name into a file, loads it and answers with an error text, empty on success.
 */
#include "platform/scene/scene_loader.h"

#include "platform/scene/scene_build.h"

namespace qh {

SceneLoadResult LoadSceneFile(Engine& engine, const std::filesystem::path& file,
                              const SceneLoadOptions& options) {
  scene_build::SceneBuild build(engine, options, /*collectAll=*/false);
  build.Read(file);
  SceneLoadResult result;
  result.sceneName = build.sceneName();
  result.errors = build.errors();
  if (result.ok())
    build.Commit();
  else
    build.Discard();
  return result;
}

std::vector<std::string> CheckSceneFile(const std::filesystem::path& file, const SceneLoadOptions& options) {
  // A scratch engine of its own: nothing of the file reaches a running game, nothing of a game is found.
  Engine scratch{Services{}};
  // Declared after the scratch engine so that it is destroyed first: its destructor still destroys
  // objects through that engine.
  scene_build::SceneBuild build(scratch, options, /*collectAll=*/true);
  build.Read(file);
  return build.errors();
}

Engine::SceneBuilder SceneFolderBuilder(std::filesystem::path scenesDir) {
  return [dir = std::move(scenesDir)](Engine& engine, const std::string& name) -> std::string {
    if (!IsPlainName(name)) return "scene name \"" + name + "\" refused: " + kPlainNameRule;
    std::filesystem::path file = dir / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      return "scene \"" + name + "\" cannot be loaded: no file " + file.string();
    SceneLoadResult r = LoadSceneFile(engine, file, SceneLoadOptions{dir});
    // A failed result has at least one error, so front() is valid.
    return r.ok() ? std::string() : r.errors.front();
  };
}

}  // namespace qh
