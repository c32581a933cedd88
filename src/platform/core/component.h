#pragma once
// A component: behaviour attached to a scene object. The engine calls the protected lifecycle methods; only
// the per-frame ones a class overrides cost anything per frame.
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component_pool.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace qh {

class Engine;
class GameObject;
class Transform;
class Collider;
template <class T>
class TypeBuilder;

class Component : public Object {
  QH_OBJECT(Component, Object)

 public:
  Component() = default;
  ~Component() override;

  // Components come from per-size slab pools (see component_pool.h), so the per-frame passes walk memory in
  // the order the components were made. Over-aligned classes keep the ordinary heap.
  static void* operator new(std::size_t size) { return AllocateComponentStorage(size); }
  static void operator delete(void* p, std::size_t size) { FreeComponentStorage(p, size); }
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  // The size is not passed on: clang declares the sized aligned delete only with -fsized-deallocation.
  static void operator delete(void* p, std::size_t, std::align_val_t a) { ::operator delete(p, a); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  // Components without an on/off switch of their own (a transform) are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Timed routines of this component; none start on an inactive or departing object.
  bool CanStartRoutines() const;
  RoutineHandle StartCoroutine(Routine routine);
  // Started under the name of the operation that made it, for StopCoroutine(name).
  RoutineHandle StartNamedCoroutine(Routine routine, const std::string& operation);
  // Starts the routine operation of that name with at most one argument; false (and a log line) if there is
  // none.
  bool StartCoroutine(std::string_view operation, std::optional<Value> argument = std::nullopt);
  void StopCoroutine(RoutineHandle handle);
  // Stops the routines started by operation name under that name; one started from its handle is not among
  // them.
  void StopCoroutine(std::string_view operation);
  void StopAllCoroutines();
  // Calls the operation of that name after `seconds` of scaled time.
  void Invoke(std::string_view operation, float seconds);
  void CancelInvoke();

 protected:
  friend class Engine;
  friend class Animator;
  friend class PhysicsSystem;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&);
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnAnimatorMove();
  virtual void OnAnimatorIK(int layer);
  // Engine components override this to take part in engine systems while active and enabled.
  virtual void OnActiveAndEnabledChanged(bool /*nowOn*/) {}

 public:
  static void Describe(TypeBuilder<Component>& t);

 private:
  friend class GameObject;
  friend class RoutineScheduler;
  enum Hook : uint8_t { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2, kHookCount = 3 };
  // The animator's hooks, learnt the same way; their bits sit above the per-frame ones.
  static constexpr uint8_t kMissingAnimatorMove = 1 << kHookCount;
  static constexpr uint8_t kMissingAnimatorIK = 1 << (kHookCount + 1);
  // And the trigger stay, told at every step to every component of both objects of every touching pair.
  static constexpr uint8_t kMissingTriggerStay = 1 << (kHookCount + 2);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // active and enabled as last reported by the engine
  bool destroying_ = false;
  uint8_t missingHooks_ = 0;  // hooks the class does not override, learnt on the first call
  int hookSlot_[kHookCount] = {-1, -1, -1};
  struct NamedRoutine {
    RoutineHandle handle;
    std::string operation;
  };
  // The routines a component runs, kept apart and made on its first routine: most components never start
  // one, and a small component is what keeps the per-frame passes reading few cache lines.
  struct RoutineBook {
    // Finished ones stay behind as handles that read as gone, swept once they outnumber the running ones:
    // routines mostly finish oldest first, and taking each out of the front would move all the others.
    std::vector<RoutineHandle> routines;
    size_t running = 0;               // how many of `routines` are still running
    std::vector<NamedRoutine> named;  // the running ones of `routines` that were started by name
    std::vector<RoutineHandle> invokes;
  };
  RoutineBook& Book() {
    if (!book_) book_ = std::make_unique<RoutineBook>();
    return *book_;
  }
  std::unique_ptr<RoutineBook> book_;
};

// A class that declares its own entry in the reflection table (QH_OBJECT), as opposed to one that only
// inherits a reflected base's.
template <class T>
concept DeclaresOwnType = requires {
  typename T::ReflectedSelf;
}
&&std::is_same_v<typename T::ReflectedSelf, T>;

// The component as a T, or null. Look-ups by class run every frame (a collider asking for its body, say), so
// a reflected class is told by its table, a walk of a few base pointers, rather than by dynamic_cast, whose
// comparisons of type names cost far more; any other class (an interface) by dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (DeclaresOwnType<T> && std::is_base_of_v<Component, T>)
    return c && c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// The base of the game's behaviours: a component with the conveniences scripts use.
class Behaviour : public Component {
  QH_OBJECT(Behaviour, Component)

 public:
  static void Describe(TypeBuilder<Behaviour>& t);
};

}  // namespace qh
