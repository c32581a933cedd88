#pragma once
// A component: behaviour attached to a scene object. The engine calls the protected lifecycle methods; only
// the per-frame ones a class overrides cost anything per frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  virtual void OnTriggerStay(Collider&) {}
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

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // active and enabled as last reported by the engine
  bool destroying_ = false;
  uint8_t missingHooks_ = 0;  // hooks the class does not override, learnt on the first call
  int hookSlot_[kHookCount] = {-1, -1, -1};
  uint32_t ranInPass_[kHookCount] = {};  // set only when it leaves a pass after its turn
  std::vector<RoutineHandle> routines_;
  struct NamedRoutine {
    RoutineHandle handle;
    std::string operation;
  };
  std::vector<NamedRoutine> namedRoutines_;  // the running ones of routines_ that were started by name
  std::vector<RoutineHandle> invokes_;
};

// The base of the game's behaviours: a component with the conveniences scripts use.
class Behaviour : public Component {
  QH_OBJECT(Behaviour, Component)

 public:
  static void Describe(TypeBuilder<Behaviour>& t);
};

}  // namespace qh
