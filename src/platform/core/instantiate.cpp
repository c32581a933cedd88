// Spawning copies of scene objects and templates: the copy gets every reflected field of every component, and
// references that pointed inside the original point inside the copy.
#include <unordered_map>

#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/engine_log.h"
#include "platform/core/transform.h"

namespace qh {
namespace {

// Puts the index in the upper half and the generation in the lower: index 3 with generation 2
// gives 0x300000002. This needs a 64-bit size_t.
struct IdHash {
  size_t operator()(const ObjectId& id) const { return (size_t(id.index) << 32) ^ id.generation; }
};
using IdMap = std::unordered_map<ObjectId, ObjectId, IdHash>;

// Rebuilds lists and records to any depth, so references nested in a field, such as an event's
// targets, are found too. With 5 mapped to 9, the list [5, 7] becomes [9, 7]: a reference to
// something outside the original is kept.
Value Remap(const Value& v, const IdMap& map) {
  if (auto r = v.tryAs<RefValue>()) {
    auto it = map.find(r->id);
    return it == map.end() ? v : Value(RefValue{it->second});
  }
  if (auto l = v.tryAs<ValueList>()) {
    ValueList out;
    for (auto& e : *l)
      out.push_back(Remap(e, map));
    return Value(std::move(out));
  }
  if (auto rec = v.tryAs<ValueRecord>()) {
    ValueRecord out;
    for (auto& [k, e] : *rec)
      out.emplace_back(k, Remap(e, map));
    return Value(std::move(out));
  }
  return v;
}

}  // namespace

GameObject& Engine::InstantiateImpl(const GameObject& original, GameObject* parent, const Vec3* position,
                                    const Quat* rotation) {
  IdMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;

  // The copy is built as a template so nothing wakes before every field is in place.
  std::function<void(const GameObject&, GameObject&)> copyTree = [&](const GameObject& src, GameObject& dst) {
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.activeSelf_ = src.activeSelf_;
    map[src.id()] = dst.id();
    Transform& st = src.transform();
    Transform& dt = dst.transform();
    dt.SetLocalPosition(st.localPosition());
    if (st.eulerValid_)
      dt.SetLocalEulerAngles(st.localEuler_);
    else
      dt.SetLocalRotation(st.localRotation());
    dt.SetLocalScale(st.localScale());
    map[st.id()] = dt.id();
    for (auto& c : src.components_) {
      if (c.get() == src.transform_) continue;
      if (!c->type().create) {
        EngineError(*this, "cannot copy " + c->type().name() + " of \"" + src.Path() +
                               "\": the class is not registered");
        continue;
      }
      std::unique_ptr<Object> made = c->type().create();
      auto* copy = static_cast<Component*>(made.release());
      copy->gameObject_ = &dst;
      dst.components_.emplace_back(copy);
      map[c->id()] = copy->id();
      pairs.emplace_back(c.get(), copy);
    }
    for (auto& child : src.children_)
      copyTree(*child, CreateObject(child->name, &dst));
  };
  GameObject& copy = CreateTemplate(original.name + "(Clone)");
  copyTree(original, copy);

  for (auto& [src, dst] : pairs) {
    for (const FieldInfo* f : src->type().AllFields()) {
      if (f->isStatic || f->readOnly) continue;
      std::string err =
          f->set(static_cast<Object*>(dst), Remap(f->get(static_cast<const Object*>(src)), map));
      if (!err.empty())
        EngineError(*this, "copy of " + src->type().name() + "." + f->name + " on \"" + original.Path() +
                               "\": " + err);
    }
  }

  // Move the finished copy to its place, then let it wake.
  std::unique_ptr<GameObject> owned;
  RemoveFromParent(copy, owned);
  ClearTemplateMark(copy);
  copy.parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    roots_.push_back(std::move(owned));
  // A move to another parent like any other: world poses and Rigidbody owners kept for the copy are stale.
  ++GameObject::parentChanges_;
  copy.transform().Touch();
  if (position) copy.transform().SetPosition(*position);
  if (rotation) copy.transform().SetRotation(*rotation);
  RefreshHierarchy(copy, parent ? parent->activeInHierarchy_ : true);
  if (copy.activeInHierarchy_) Activate(copy);
  return copy;
}

// The copy keeps the original's local pose, now relative to the new parent.
GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
  return InstantiateImpl(original, nullptr, &position, &rotation);
}

}  // namespace qh
