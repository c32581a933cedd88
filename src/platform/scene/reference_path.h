#pragma once
// Reference paths, as scene files and scenario scripts write them:
//   "#id"                the object with that id in the scene file (or a root object of that name)
//   "#id/child/grand"    walks children by name
//   "#id/child:Type"     the first component of that class on that object
//   "*:Type"             the first component of that class in the loaded scene, in scene-file order
//   "static:Type"        the class itself, for its static fields (scenario scripts)
//   "clip:NAME"          an asset of the loaded scene, by its kind's prefix and its name (scenario scripts;
//                        a scene file resolves its own assets before they are the engine's)
//   "none"               no object
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace qh {

class Engine;
class GameObject;
class TypeInfo;

struct RefPath {
  enum class Kind { None, Object, FirstOfType, Static, Asset };
  Kind kind = Kind::None;
  std::string id;                     // Kind::Object: the first segment after '#'; Kind::Asset: the name
  std::vector<std::string> children;  // names walked below it
  std::string typeName;               // after ':'; empty for a plain object path and an asset
  std::string assetPrefix;            // Kind::Asset: "clip", "material", ...
  std::string text;                   // as written, for messages
};

// Whether the text names an asset ("clip:NAME", "material:NAME").
bool IsAssetReference(std::string_view text);

// Parses a path; on failure returns nothing and says why in `error`.
std::optional<RefPath> ParseRefPath(std::string_view text, std::string& error);

struct ResolvedRef {
  Object* target = nullptr;        // the object, or the component when a type was named
  GameObject* object = nullptr;    // the object the path reached
  const TypeInfo* type = nullptr;  // the named class (also for Kind::Static)
  std::string error;               // why it resolves to nothing
  bool ok() const { return error.empty(); }
};

// Finds an object by the id of the file it was loaded from. Without one, the engine's scene ids and then its
// roots by name; with one, only what it finds.
using IdLookup = std::function<GameObject*(std::string_view id)>;

ResolvedRef ResolveRefPath(Engine& engine, const RefPath& path, const IdLookup& ids = {});

}  // namespace qh
