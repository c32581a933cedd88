// Building the objects of a scene file: plain objects, prefab placements laid over their prefab, components
// and the fields that need no other object.
#include <cstdint>

#include "platform/core/brief_text.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_build.h"

namespace qh::scene_build {

namespace {

// "prefab" is not listed: BuildObject sends such nodes to BuildPlacement, and Flatten leaves the
// key out of the merged node. A new object key must be added here and read in BuildFrom, or it is
// refused as unknown.
constexpr const char* kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                       "position", "rotation", "scale", "components", "children"};

bool IsObjectKey(const std::string& key) {
  for (const char* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

std::string ObjectContext(const std::string& path) {
  return "object \"" + path + "\"";
}

// Lays `over`'s members onto `into`: same keys replaced, new ones added.
void MergeMembers(JsonNode& into, const JsonNode& over) {
  // A replaced member takes the new node whole, position included, so a later problem with it
  // points at the placement and not at the prefab. Laying { "type": "Lamp", "range": 8 } over a
  // Lamp with range 5 and a color gives range 8 and keeps the color.
  for (auto& m : over.items) {
    // Flatten has already matched the two by class.
    if (m.key == "type") continue;
    if (JsonNode* e = into.Find(m.key))
      *e = m;
    else
      into.items.push_back(m);
  }
}

// Lays a placement's component list onto the copy's: a class the list shares with the copy sets fields on the
// copy's component, any other is added.
void MergeComponents(JsonNode& have, const JsonNode& listed) {
  for (auto& c : listed.items) {
    JsonNode* same = nullptr;
    if (const JsonNode* type = c.Find("type"); type && type->isString())
      for (auto& h : have.items)
        if (const JsonNode* t = h.Find("type"); t && t->isString() && t->string == type->string) {
          same = &h;
          break;
        }
    if (same)
      MergeMembers(*same, c);
    else
      have.items.push_back(c);
  }
}

// The name a child of a prefab's file gets when built; empty for a placement that takes its prefab's name.
std::string ChildName(const JsonNode& child) {
  if (const JsonNode* n = child.Find("name"); n && n->isString()) return n->string;
  if (const JsonNode* n = child.Find("id"); n && n->isString()) return n->string;
  return child.Find("prefab") ? "" : "Object";
}

std::string ChildNames(const JsonNode* children, size_t count) {
  std::string names;
  for (size_t i = 0; children && i < count && i < children->items.size(); ++i) {
    std::string n = ChildName(children->items[i]);
    if (n.empty()) continue;
    names += (names.empty() ? "\"" : ", \"") + n + "\"";
  }
  return names.empty() ? "none" : BriefText(names, 200);
}

}  // namespace

// As deep as the JSON of one file may be: a scene whose objects are deeper, prefabs included, is refused.
constexpr size_t kMaxObjectDepth = 128;

// Null means the node was refused and nothing is left to attach. Placements and plain objects both
// end in BuildFrom; they differ in the node and the scopes they pass.
GameObject* SceneBuild::BuildObject(const JsonNode& node, GameObject* parent, Scope& scope,
                                    const std::string& parentPath) {
  if (!node.isObject()) {
    Error(node.pos, parentPath.empty() ? "" : ObjectContext(parentPath),
          "an object is { \"name\": ..., \"components\": [...] }, got " + node.Brief());
    return nullptr;
  }
  if (const JsonNode* prefab = node.Find("prefab"))
    return BuildPlacement(node, *prefab, parent, scope, parentPath);
  // For a plain object both scopes are the same and SIZE_MAX counts all its children as inner, so
  // the branch for children added by a placement is not taken.
  return BuildFrom(node, parent, scope, scope, SIZE_MAX, guard_.size(), parentPath);
}

GameObject* SceneBuild::BuildPlacement(const JsonNode& node, const JsonNode& prefabKey, GameObject* parent,
                                       Scope& scope, const std::string& parentPath) {
  std::string context = (parentPath.empty() ? "" : ObjectContext(parentPath) + ", ") + "prefab " +
                        (prefabKey.isString() ? "\"" + prefabKey.string + "\"" : prefabKey.Brief());
  size_t guard = guard_.size();
  JsonNode& merged = merged_.emplace_back();
  size_t innerChildren = 0;
  std::vector<std::string> baseIds;
  if (!Flatten(node, merged, innerChildren, baseIds, context)) {
    guard_.resize(guard);
    return nullptr;
  }
  // The prefab's own objects see its ids first, so two copies of one prefab do not clash.
  Scope& local = scopes_.emplace_back();
  local.parent = &scope;
  GameObject* object = BuildFrom(merged, parent, scope, local, innerChildren, guard, parentPath);
  guard_.resize(guard);
  if (object) {
    local.roots.push_back(object);
    // Every prefab of the chain may name the root by the id it gave it: a prefab made from another one keeps
    // the inner prefab's own references to its root working when it gives the root an id of its own.
    for (const std::string& id : baseIds)
      if (!id.empty()) local.ids[id] = object;
  }
  return object;
}

bool SceneBuild::Flatten(const JsonNode& placement, JsonNode& out, size_t& innerChildren,
                         std::vector<std::string>& baseIds, const std::string& context) {
  const JsonNode& key = *placement.Find("prefab");
  if (!key.isString()) {
    Error(key.pos, context, "\"prefab\" must be a prefab name, got " + key.Brief());
    return false;
  }
  const std::string& name = key.string;
  // Prefabs made from prefabs recurse here before any object is built: the same limit as the objects'.
  if (guard_.size() >= kMaxObjectDepth) {
    Error(key.pos, BriefText(context, 200),
          "prefabs made from prefabs nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return false;
  }
  for (auto& placing : guard_)
    if (placing == name) {
      std::string chain;
      for (auto& g : guard_)
        chain += g + " -> ";
      Error(key.pos, context, "prefab \"" + name + "\" includes itself (" + chain + name + ")");
      return false;
    }
  Prefab* prefab = FindPrefab(name, key.pos, context);
  if (!prefab) return false;
  guard_.push_back(name);
  const JsonNode& object = *prefab->object;
  if (object.Find("prefab")) {
    // A prefab made from another one: flatten that first.
    if (!Flatten(object, out, innerChildren, baseIds, context)) return false;
  } else {
    out = object;
  }
  if (const JsonNode* id = out.Find("id"); id && id->isString()) baseIds.push_back(id->string);
  const JsonNode* children = out.Find("children");
  innerChildren = children && children->isArray() ? children->items.size() : 0;
  // The copy's name as the placement leaves it, whichever order its keys come in: a name before an id.
  std::string rootName = "Object";
  for (const char* nameKey : {"id", "name"})
    for (const JsonNode* from : {static_cast<const JsonNode*>(&out), &placement})
      if (const JsonNode* n = from->Find(nameKey); n && n->isString()) rootName = n->string;

  for (auto& m : placement.items) {
    if (m.key == "prefab") continue;
    JsonNode* existing = out.Find(m.key);
    if (!IsObjectKey(m.key)) {
      if (!OverrideDescendant(out, rootName, innerChildren, m, context)) return false;
    } else if (m.key == "components" && m.isArray() && existing && existing->isArray()) {
      MergeComponents(*existing, m);
    } else if (m.key == "children" && m.isArray() && existing && existing->isArray()) {
      for (auto& c : m.items)
        existing->items.push_back(c);
    } else if (existing) {
      *existing = m;
    } else {
      out.items.push_back(m);
    }
  }
  return true;
}

bool SceneBuild::OverrideDescendant(JsonNode& copy, const std::string& rootName, size_t innerChildren,
                                    const JsonNode& over, const std::string& context) {
  // The walk starts among the prefab's own children: those the placement adds are the placing file's.
  JsonNode* node = &copy;
  size_t count = innerChildren;
  std::string walked = rootName;
  for (size_t from = 0; from <= over.key.size();) {
    size_t slash = std::min(over.key.find('/', from), over.key.size());
    std::string step = over.key.substr(from, slash - from);
    JsonNode* children = node->Find("children");
    JsonNode* found = nullptr;
    for (size_t i = 0;
         !step.empty() && children && children->isArray() && i < count && i < children->items.size(); ++i)
      if (ChildName(children->items[i]) == step) {
        found = &children->items[i];
        break;
      }
    if (!found) {
      Error(over.keyPos, context,
            "unknown key \"" + BriefText(over.key) + "\": not an object key, and object \"" +
                BriefText(walked) + "\" has no child \"" + BriefText(step) +
                "\" of the prefab's (its children: " +
                ChildNames(children && children->isArray() ? children : nullptr, count) + ")");
      return false;
    }
    node = found;
    const JsonNode* below = node->Find("children");
    count = below && below->isArray() ? below->items.size() : 0;
    walked += "/" + step;
    from = slash + 1;
  }
  std::string where = context + ", child \"" + BriefText(over.key) + "\"";
  if (!over.isObject()) {
    Error(over.pos, where, "a child's override is { \"components\": [...] }, got " + over.Brief());
    return false;
  }
  for (auto& m : over.items) {
    if (m.key != "components") {
      Error(m.keyPos, where,
            "unknown key \"" + BriefText(m.key) +
                "\" (a child's override sets fields of its \"components\" only)");
      return false;
    }
    if (!m.isArray()) {
      Error(m.pos, where, "\"components\" must be a list, got " + m.Brief());
      return false;
    }
    // A copy whose own list is no list is left as it is: building it says so.
    if (JsonNode* have = node->Find("components"); !have)
      node->items.push_back(m);
    else if (have->isArray())
      MergeComponents(*have, m);
  }
  return true;
}

GameObject* SceneBuild::BuildFrom(const JsonNode& node, GameObject* parent, Scope& idScope, Scope& innerScope,
                                  size_t innerChildren, size_t outerGuard, const std::string& parentPath) {
  if (objectDepth_ >= kMaxObjectDepth) {
    // Said once: every object past the limit would say it again.
    if (!depthReported_)
      Error(node.pos, ObjectContext(BriefText(parentPath, 200)),
            "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels, prefabs included");
    depthReported_ = true;
    return nullptr;
  }
  struct DepthStep {
    size_t& depth;
    explicit DepthStep(size_t& d) : depth(d) { ++depth; }
    ~DepthStep() { --depth; }
  } step(objectDepth_);
  const JsonNode* idNode = node.Find("id");
  const JsonNode* nameNode = node.Find("name");
  std::string id, name = "Object";
  if (idNode && idNode->isString()) name = idNode->string;
  if (nameNode && nameNode->isString()) name = nameNode->string;
  std::string context = ObjectContext(parentPath.empty() ? name : parentPath + "/" + name);

  for (auto& m : node.items)
    if (!IsObjectKey(m.key))
      Error(m.keyPos, context,
            "unknown key \"" + m.key +
                "\" (an object has id, name, tag, layer, active, position, rotation, scale, components, "
                "children; or is a prefab placement)");
  if (idNode) {
    if (!idNode->isString() || idNode->string.empty() ||
        idNode->string.find_first_of("/:") != std::string::npos)
      Error(idNode->pos, context,
            "\"id\" must be a non-empty string without '/' or ':', got " + idNode->Brief());
    else
      id = idNode->string;
  }
  if (nameNode && !nameNode->isString())
    Error(nameNode->pos, context, "\"name\" must be a string, got " + nameNode->Brief());

  GameObject& object = parent ? engine_.CreateObject(name, parent) : engine_.CreateTemplate(name);
  if (!parent) created_.push_back(&object);

  if (!id.empty()) {
    if (auto it = idScope.idPos.find(id); it != idScope.idPos.end())
      Error(idNode->pos, context, "duplicate id \"" + id + "\" (first at " + it->second.Where() + ")");
    else {
      idScope.ids[id] = &object;
      idScope.idPos[id] = idNode->pos;
    }
  }
  if (const JsonNode* tag = node.Find("tag")) {
    if (tag->isString() && !tag->string.empty())
      object.tag = tag->string;
    else
      Error(tag->pos, context, "\"tag\" must be a non-empty string, got " + tag->Brief());
  }
  // The object's own keys are read as fields of their kind would be: one rule, one message for each kind.
  auto read = [&](const char* key, Kind kind, Value& v) {
    const JsonNode* n = node.Find(key);
    if (!n) return false;
    failure_ = {};
    if (Convert(*n, TypeDesc{kind}, idScope, context, v)) return true;
    Error(failure_.pos, context, "\"" + n->key + "\": " + failure_.message);
    return false;
  };
  Value v;
  if (read("layer", Kind::Int, v)) object.layer = v.as<int>();
  if (read("position", Kind::Vec3, v)) object.transform().SetLocalPosition(v.as<Vec3>());
  if (read("rotation", Kind::Vec3, v)) object.transform().SetLocalEulerAngles(v.as<Vec3>());  // degrees
  if (read("scale", Kind::Vec3, v)) object.transform().SetLocalScale(v.as<Vec3>());
  if (read("active", Kind::Bool, v)) object.SetActive(v.as<bool>());
  if (const JsonNode* components = node.Find("components")) {
    if (!components->isArray())
      Error(components->pos, context, "\"components\" must be a list, got " + components->Brief());
    else
      for (auto& c : components->items)
        BuildComponent(c, object, innerScope, context);
  }
  if (const JsonNode* children = node.Find("children")) {
    if (!children->isArray()) {
      Error(children->pos, context, "\"children\" must be a list of objects, got " + children->Brief());
    } else {
      std::string path = object.Path();
      for (size_t i = 0; i < children->items.size(); ++i) {
        if (i < innerChildren) {
          BuildObject(children->items[i], &object, innerScope, path);
        } else {
          // Added by a placement: the placing file's child, not the prefab's.
          std::vector<std::string> saved = guard_;
          guard_.resize(std::min(outerGuard, guard_.size()));
          BuildObject(children->items[i], &object, idScope, path);
          guard_ = std::move(saved);
        }
      }
    }
  }
  return &object;
}

// Attaches the component first and then goes through its fields. Plain values are set at once;
// those holding references wait in pending_ until Read has built every object.
void SceneBuild::BuildComponent(const JsonNode& node, GameObject& object, const Scope& scope,
                                const std::string& objectContext) {
  if (!node.isObject()) {
    Error(node.pos, objectContext,
          "a component is { \"type\": ClassName, field: value... }, got " + node.Brief());
    return;
  }
  const JsonNode* typeNode = node.Find("type");
  if (!typeNode || !typeNode->isString()) {
    Error(typeNode ? typeNode->pos : node.pos, objectContext, "a component needs \"type\": its class name");
    return;
  }
  const std::string& className = typeNode->string;
  const TypeInfo* type = TypeRegistry::Get().Find(className);
  std::string why;
  // The order matters: each later test uses `type`, so the null test comes first, and the last one
  // makes sure there is a factory to call below.
  if (!type)
    why = "unknown class \"" + className + "\"";
  else if (!type->IsA(Component::StaticType()))
    why = "\"" + className + "\" is not a component class";
  else if (type->IsA(Transform::StaticType()))
    why = "a Transform is not listed: the object's \"position\", \"rotation\" and \"scale\" set it";
  else if (!type->create)
    why = "\"" + className + "\" cannot be created (it has no factory: an abstract class?)";
  if (!why.empty()) {
    Error(typeNode->pos, objectContext, why);
    return;
  }
  std::string context = objectContext + ", component " + className;
  std::unique_ptr<Object> made = type->create();
  auto* component = dynamic_cast<Component*>(made.get());
  if (!component) {
    Error(typeNode->pos, objectContext, "the factory of \"" + className + "\" made no component");
    return;
  }
  // Ownership is let go only once the cast has succeeded; until then `made` frees the object on
  // return. The raw pointer stays in use below, for the fields.
  made.release();
  object.AddComponent(std::unique_ptr<Component>(component));

  for (auto& m : node.items) {
    if (m.key == "type") continue;
    const FieldInfo* field = type->FindField(m.key);
    if (!field) {
      Error(m.keyPos, context, "unknown field \"" + m.key + "\"");
      continue;
    }
    std::string fieldContext = context + ", field \"" + m.key + "\"";
    if (field->isStatic) {
      Error(m.keyPos, fieldContext, "a static field cannot be set from a scene");
      continue;
    }
    if (field->readOnly) {
      Error(m.keyPos, fieldContext, "read-only");
      continue;
    }
    // Holds plain pointers to the component, the JSON value and the scope. All must outlive this
    // call, which is why nodes stay in files_ or merged_ and scopes in scopes_.
    PendingField p{component, field, &m, &scope, fieldContext};
    if (HoldsReferences(field->desc))
      pending_.push_back(std::move(p));
    else
      SetField(p);
  }
}

// Builds the prefab's template once and gives the same root to later calls.
GameObject* SceneBuild::SpawnTemplate(const std::string& name, const JsonPos& at,
                                      const std::string& context) {
  if (auto it = spawnTemplates_.find(name); it != spawnTemplates_.end()) return it->second;
  // This null stays if a step below fails, so later uses of the name get null without another
  // attempt.
  spawnTemplates_[name] = nullptr;
  Prefab* prefab = FindPrefab(name, at, context);
  if (!prefab) return nullptr;
  // Its own ids first, then the scene's: a template may point at scene objects its copies will use.
  Scope& scope = scopes_.emplace_back();
  scope.parent = sceneScope_;
  std::vector<std::string> saved = guard_;
  // A template is built apart from any placement in progress, so the guard starts anew. Its own
  // name is on it, so a prefab that places itself is still refused.
  guard_ = {name};
  GameObject* root = BuildObject(*prefab->object, nullptr, scope, "");
  guard_ = std::move(saved);
  if (!root) return nullptr;
  scope.roots.push_back(root);
  // Kept apart from the scene's roots, because Commit passes the two lists to the engine
  // separately.
  spawnTemplateRoots_.push_back(root);
  spawnTemplates_[name] = root;
  return root;
}

}  // namespace qh::scene_build
