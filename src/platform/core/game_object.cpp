/*
 * Keeps scene objects in a tree where a parent's list owns its children, the engine's list owns
 * the roots, and raw pointers lead back up. A change of active flag, parent or components is
 * stored here first and then reported to the engine, so the engine sees the new state. Lookups
 * return borrowed pointers, or null when nothing matches. The free functions at the end fit a
 * reference to a wanted type and turn ids into text for messages.
 */
#include "platform/core/game_object.h"

#include <vector>

#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/engine_log.h"
#include "platform/core/transform.h"

namespace qh {

GameObject::~GameObject() {
  // Children go first, then components in reverse order of adding, the transform last.
  children_.clear();
  // Popped one by one because the language does not fix the order in which a vector destroys its
  // elements.
  while (!components_.empty())
    components_.pop_back();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  engine_->ObjectActivationChanged(*this);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (destroying_ || (newParent && newParent->destroying_)) {
    EngineError(*engine_,
                "\"" + Path() + "\" cannot move " +
                    (destroying_ ? "while it is being destroyed" : "under an object being destroyed"));
    return;
  }
  // Meeting this object on the way up from the new parent ends the call silently, with nothing
  // changed.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before detaching, since the world pose depends on the parent that is about to change.
  Vec3 pos = transform_->position();
  Quat rot = transform_->rotation();
  // Holds the ownership between leaving the old list and joining the new one.
  std::unique_ptr<GameObject> self;
  engine_->RemoveFromParent(*this, self);
  parent_ = newParent;
  ++parentChanges_;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    engine_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    // Scale is not restored, only position and rotation.
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
  } else {
    transform_->Touch();  // its world pose changed with its parent
  }
  engine_->ObjectActivationChanged(*this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->type().IsA(type)) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer, which must not be null.
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->ComponentAdded(c);
  return c;
}

std::string GameObject::Path() const {
  // Walked up once and written once: a path built parent by parent costs the square of the depth.
  std::vector<const GameObject*> chain;
  size_t length = 0;
  for (const GameObject* o = this; o; o = o->parent_) {
    chain.push_back(o);
    // Counts a slash per name, one too many: "root/child" reserves 5 + 6 = 11 for 10 characters.
    length += o->name.size() + 1;
  }
  std::string path;
  path.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += '/';
    path += (*it)->name;
  }
  return path;
}

void GameObject::Describe(TypeBuilder<GameObject>& t) {
  t.Field("name", &GameObject::name)
      .Field("tag", &GameObject::tag)
      .Field("layer", &GameObject::layer)
      .Property("active", &GameObject::activeSelf, &GameObject::SetActive)
      .ReadOnly("activeInHierarchy", &GameObject::activeInHierarchy)
      // A UI panel's open button targets the panel itself.
      .Operation("SetActive", &GameObject::SetActive);
}

// A component offered where a GameObject is wanted gives its owner; a GameObject offered where a
// component is wanted gives its first match. One component is never swapped for a sibling of
// another type: that gives null.
Object* CoerceRef(Object* target, const TypeInfo& want) {
  if (!target) return nullptr;
  if (target->type().IsA(want)) return target;
  if (GameObject::StaticType().IsA(want) || want.IsA(GameObject::StaticType())) {
    if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    return nullptr;
  }
  if (want.IsA(Component::StaticType()))
    if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent(want);
  return nullptr;
}

std::string DescribeObject(ObjectId id) {
  if (!id) return "none";
  Object* o = Object::Find(id);
  if (!o) return "gone";
  if (auto* go = dynamic_cast<GameObject*>(o)) return "#" + go->Path();
  if (auto* c = dynamic_cast<Component*>(o)) return "#" + c->gameObject().Path() + ":" + c->type().name();
  return o->type().name();
}

}  // namespace qh
