#pragma once
// A scene object: name, tag, layer, active flag, a transform and the components on it, and its children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/noted.h"

namespace qh {

class GameObject : public Object {
  QH_OBJECT(GameObject, Object)

 public:
  std::string name = "Object";
  std::string tag = "Untagged";
  Noted<int, GameObject> layer{this, 0};

  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  // Dereferenced unchecked: the engine must have given the object its transform first.
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Can be false while activeSelf() is true, as under an inactive parent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(std::string_view childName) const;
  // Moves this object under `newParent` (null: a root of its scene), keeping its world pose when asked.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Grows with every write of any object's layer: a system that keeps copies of layers looks at them again
  // only after it moved.
  static uint64_t LayerWrites() { return layerWrites_; }
  // Grows with every move of any object to another parent, for the same purpose.
  static uint64_t ParentChanges() { return parentChanges_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Builds the component, then hands it to the overload below, which takes ownership. The cast
  // back is exact, since the object was just made as a T.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  // The path from the root, "root/child/grandchild", for messages.
  std::string Path() const;

  static void Describe(TypeBuilder<GameObject>& t);

 private:
  friend class Engine;
  friend class Noted<int, GameObject>;
  GameObject() = default;
  void NoteWrite() { ++layerWrites_; }
  static inline uint64_t layerWrites_ = 0;
  static inline uint64_t parentChanges_ = 0;

  Engine* engine_ = nullptr;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool isTemplate_ = false;       // a prefab or spawn template: never awake, never found by scene queries
  bool keptAcrossLoads_ = false;  // a root in the engine's list of objects kept across scene loads
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Stops the whole branch, as nothing below an inactive object is active in the hierarchy.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& c : children_)
    if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  for (auto& c : children_)
    c->GetComponentsInChildren<T>(out, includeInactive);
}

// Starts at this object itself and ignores whether it or its parents are active.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// Component's lookups are defined here because they need the complete GameObject; each forwards to
// the owner, so the component itself can be among the results.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  gameObject_->GetComponentsInChildren<T>(out, includeInactive);
  return out;
}

}  // namespace qh
