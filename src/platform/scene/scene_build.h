#pragma once
// One scene-file load in the making: reads the file and its prefabs, builds the objects as templates beside
// the loaded scene, sets their fields, and either commits them as the new scene or throws them away. Used by
// scene_loader.cpp only.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/convert.h"
#include "platform/core/reflection.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_positions.h"
#include "platform/scene/scene_loader.h"

namespace qh::scene_build {

// Where "#id" and "#Name" look, innermost first: a prefab copy's own ids, then those of the file around it.
struct Scope {
  const Scope* parent = nullptr;
  std::map<std::string, GameObject*, std::less<>> ids;
  std::map<std::string, JsonPos, std::less<>> idPos;
  std::vector<GameObject*>
      roots;  // in file order (the scene's roots, for the scene's scope); "#Name" finds them
};

class SceneBuild {
 public:
  // `collectAll`: go on after a problem to find the others (a check); otherwise stop at the first.
  SceneBuild(Engine& engine, SceneLoadOptions options, bool collectAll);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  void Read(const std::filesystem::path& file);
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& sceneName() const { return sceneName_; }
  // Only when there were no errors: the built objects become the engine's scene.
  void Commit();
  // Destroys everything built; the engine's scene is as it was.
  void Discard();

 private:
  struct StopBuild {};
  struct LoadedFile {
    JsonNode root;
  };
  struct Prefab {
    const JsonNode* object = nullptr;
  };
  struct PendingField {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    const JsonNode* value = nullptr;
    const Scope* scope = nullptr;
    std::string context;
  };
  struct ConvertError {
    JsonPos pos;
    std::string message;
    bool reported = false;  // already in errors_ (a missing prefab template)
  };

  // --- problems
  void Error(const JsonPos& at, const std::string& context, const std::string& message);

  // --- files, prefabs, assets (scene_build.cpp)
  // The parsed file, or null (a parse error is reported; `missing` tells that the file is not there).
  LoadedFile* ReadFile(const std::filesystem::path& path, bool& missing);
  Prefab* FindPrefab(const std::string& name, const JsonPos& at, const std::string& context);
  // `folder` is the declaring file's: relative file names in the block are taken from there.
  void ReadAssets(const JsonNode& block, const std::filesystem::path& folder);

  // --- objects (scene_objects.cpp)
  GameObject* BuildObject(const JsonNode& node, GameObject* parent, Scope& scope,
                          const std::string& parentPath);
  GameObject* BuildPlacement(const JsonNode& node, const JsonNode& prefabKey, GameObject* parent,
                             Scope& scope, const std::string& parentPath);
  // `innerChildren`: how many of the children came from a prefab (they see `innerScope`); those added by the
  // placement are built as the placing file's, under the prefab guard of depth `outerGuard`.
  GameObject* BuildFrom(const JsonNode& node, GameObject* parent, Scope& idScope, Scope& innerScope,
                        size_t innerChildren, size_t outerGuard, const std::string& parentPath);
  void BuildComponent(const JsonNode& node, GameObject& object, const Scope& scope,
                      const std::string& context);
  // The prefab's object with the placement's keys laid over it; pushes the prefabs placed onto the guard.
  bool Flatten(const JsonNode& placement, JsonNode& out, size_t& innerChildren,
               std::vector<std::string>& baseIds, const std::string& context);
  // A placement's key that names a child of the prefab ("Weapons", or a path "Weapons/Hands") and lays its
  // "components" onto that child of the copy as the placement's own "components" are laid onto the root.
  bool OverrideDescendant(JsonNode& copy, const std::string& rootName, size_t innerChildren,
                          const JsonNode& over, const std::string& context);
  GameObject* SpawnTemplate(const std::string& name, const JsonPos& at, const std::string& context);

  // --- values and references (scene_values.cpp)
  void SetField(const PendingField& p);
  bool Convert(const JsonNode& n, const TypeDesc& d, const Scope& scope, const std::string& context,
               Value& out);
  // A string where a reference is wanted: "#id/child:Type", "clip:NAME", "prefab:NAME".
  ResolvedText ResolveText(const std::string& text, const JsonPos& at, const Scope& scope,
                           const std::string& context);
  bool Fail(const JsonPos& at, std::string message);
  bool Prefix(const std::string& prefix);  // adds to the message of the failure being returned
  void BuildTemplatesUsedBy(const JsonNode& n, const TypeDesc& d, const std::string& context, int depth = 0);
  GameObject* LookUp(const Scope& scope, std::string_view id) const;

  Engine& engine_;
  SceneLoadOptions options_;
  bool collectAll_;
  std::filesystem::path sceneDir_;
  std::string sceneName_;
  std::vector<std::string> errors_;

  std::map<std::string, std::unique_ptr<LoadedFile>> files_;  // by path; null when it did not parse
  std::map<std::string, std::unique_ptr<Prefab>> prefabs_;    // by name
  std::vector<std::string> guard_;                            // prefabs being placed, innermost last
  // Objects being built, outermost first, across every prefab file they come from: the one count that
  // keeps a chain of prefabs, each small, from nesting past what the build's recursion can take.
  size_t objectDepth_ = 0;
  bool depthReported_ = false;
  std::deque<JsonNode> merged_;  // placements laid over their prefabs
  std::deque<Scope> scopes_;
  Scope* sceneScope_ = nullptr;

  std::vector<GameObject*> created_;                   // every template root made, to destroy on failure
  std::map<std::string, GameObject*> spawnTemplates_;  // "prefab:NAME"; null when it failed
  std::vector<GameObject*> spawnTemplateRoots_;
  std::vector<PendingField> pending_;  // fields holding references, set once every object exists
  std::map<std::string, std::map<std::string, std::unique_ptr<Asset>>> assets_;  // by reference prefix, name
  ConvertError failure_;
  bool committed_ = false;
};

// Whether a value of this description holds references, so it must wait until every object exists.
bool HoldsReferences(const TypeDesc& d);

}  // namespace qh::scene_build
