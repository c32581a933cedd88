/*
 * Reading a reference takes two steps: the text is split into a RefPath, with no engine needed,
 * and that path is then looked up in an engine. Syntax faults come out of the first step, while
 * unknown classes and absent objects, components or assets come out of the second. Both quote the
 * text as written, which the parsed path carries along for that purpose.
 */
#include "platform/scene/reference_path.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/scene/assets.h"

namespace qh {

bool IsAssetReference(std::string_view text) {
  auto colon = text.find(':');
  return colon != std::string_view::npos && AssetKinds::Get().ByRefPrefix(std::string(text.substr(0, colon)));
}

std::optional<RefPath> ParseRefPath(std::string_view text, std::string& error) {
  RefPath p;
  p.text = std::string(text);
  // The kind stays None, which later resolves to a null target without an error.
  if (text == "none" || text == "null") return p;
  // Assets split at the first ':' and are tried first, so "clip:a:b" names the asset "a:b" when
  // "clip" is a registered prefix. Other forms split at the last ':', where what follows is a
  // class name.
  if (IsAssetReference(text)) {
    auto colon = text.find(':');
    p.kind = RefPath::Kind::Asset;
    p.assetPrefix = std::string(text.substr(0, colon));
    p.id = std::string(text.substr(colon + 1));
    if (p.id.empty()) {
      error = "\"" + p.text + "\": an asset name must follow ':'";
      return std::nullopt;
    }
    return p;
  }
  auto colon = text.rfind(':');
  std::string_view head = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (colon != std::string_view::npos) {
    p.typeName = std::string(text.substr(colon + 1));
    if (p.typeName.empty()) {
      error = "\"" + p.text + "\": a class name must follow ':'";
      return std::nullopt;
    }
  }
  if (head == "*" || head == "static") {
    if (p.typeName.empty()) {
      error = "\"" + p.text + "\": '" + std::string(head) + "' must be followed by ':Type'";
      return std::nullopt;
    }
    p.kind = head == "*" ? RefPath::Kind::FirstOfType : RefPath::Kind::Static;
    return p;
  }
  if (head.empty() || head[0] != '#') {
    error = "\"" + p.text + "\" is not a reference (it must start with '#', '*:' or 'static:')";
    return std::nullopt;
  }
  head.remove_prefix(1);
  p.kind = RefPath::Kind::Object;
  size_t start = 0;
  bool first = true;
  // "#door/panel/knob:Lock" arrives here as "door/panel/knob" and leaves id "door" and children
  // "panel" and "knob". An empty segment is refused, so "#", "#a/" and "#a//b" fail.
  while (true) {
    size_t slash = head.find('/', start);
    std::string_view seg = head.substr(start, slash == std::string_view::npos ? head.npos : slash - start);
    if (seg.empty()) {
      error = "\"" + p.text + "\": empty name in the path";
      return std::nullopt;
    }
    if (first)
      p.id = std::string(seg);
    else
      p.children.emplace_back(seg);
    first = false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return p;
}

ResolvedRef ResolveRefPath(Engine& engine, const RefPath& path, const IdLookup& ids) {
  ResolvedRef r;
  if (!path.typeName.empty()) {
    // Looked up before the kind is considered, so an unknown class fails for any form. The parser
    // refuses '*' without a class, which is what lets the FirstOfType case dereference the type.
    r.type = TypeRegistry::Get().Find(path.typeName);
    if (!r.type) {
      r.error = "\"" + path.text + "\": unknown class \"" + path.typeName + "\"";
      return r;
    }
  }
  switch (path.kind) {
    case RefPath::Kind::None:
      return r;
    case RefPath::Kind::Static:
      // Succeeds with a null target: the answer is in the type, so a caller must not take ok() to
      // mean that there is an object.
      return r;
    case RefPath::Kind::FirstOfType:
      r.target = engine.FindObjectOfType(*r.type, true);
      if (!r.target) {
        r.error = "\"" + path.text + "\": no " + path.typeName + " in the scene";
        return r;
      }
      r.object = &static_cast<Component*>(r.target)->gameObject();
      return r;
    case RefPath::Kind::Asset:
      r.target = AssetStore::Of(engine).Find(path.assetPrefix, path.id);
      if (!r.target)
        r.error = "\"" + path.text + "\": the scene has no " + path.assetPrefix + " \"" + path.id + "\"";
      return r;
    case RefPath::Kind::Object:
      break;
  }
  // A lookup given is the whole of what may be named: a scene file being loaded must not reach into the
  // scene it replaces.
  GameObject* o = ids ? ids(path.id) : engine.FindSceneId(path.id);
  if (!o && !ids) o = engine.FindRootByName(path.id);
  if (!o) {
    r.error = "\"" + path.text + "\": no object \"" + path.id + "\"";
    return r;
  }
  // Grows with each child found, so a failure names how far the walk got: "#a/b/c" without a "c"
  // reports that "a/b" has no child "c".
  std::string walked = path.id;
  for (auto& child : path.children) {
    GameObject* next = o->FindChild(child);
    if (!next) {
      r.error = "\"" + path.text + "\": \"" + walked + "\" has no child \"" + child + "\"";
      return r;
    }
    walked += "/" + child;
    o = next;
  }
  r.object = o;
  r.target = o;
  if (r.type) {
    // A GameObject class means the object itself rather than one of its components. If the
    // component is absent, the object field still holds what the path reached, beside a null
    // target and an error.
    r.target = r.type->IsA(GameObject::StaticType()) ? static_cast<Object*>(o) : o->GetComponent(*r.type);
    if (!r.target) r.error = "\"" + path.text + "\": \"" + walked + "\" has no " + path.typeName;
  }
  return r;
}

}  // namespace qh
