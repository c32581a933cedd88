#pragma once
// The engine of one launch of the app: the loaded scene, the frame loop and its clock, routines, deferred
// destruction and scene loads, and the services components reach through it.
//
// One frame (RunFrame) runs these phases, always in this order; components and scripts rely on it:
//   1. The clocks advance (scaled time is capped at FrameTime::kMaximumDeltaTime per frame).
//   2. Systems' BeginFrame: input takes this frame's buttons, keys and sticks; audio sources advance their
//   clocks.
//      Then the Start calls of components that came on since the last frame.
//   3. Physics steps, as many as the scaled time allows (none in a short frame, several in a long one). Each
//      step: Start calls still pending, FixedUpdate, then the systems' FixedStep (physics syncs moved
//      objects, steps the world and makes the trigger enter, stay and exit calls), then routines waiting for
//      a step.
//   4. Start calls still pending, then Update.
//   5. Routines whose wait ran out (scaled or real seconds, the next frame) resume.
//   6. The animation pass (systems' AnimationPass): tweens, then UI move and fade animations, then animators
//   and
//      animation players, so an animated pose has the last word on a transform, as in the scenes' own engine.
//   7. Start calls still pending, then LateUpdate.
//   8. Routines waiting for the end of the frame resume; then systems' EndFrame.
//   9. Deferred destruction: whatever is due (Destroy now or a delay that ran out) goes, with its calls.
//  10. A scene load asked for during the frame happens now, so the frame ran on one scene throughout.
//  11. Stored settings are written, at most once a frame, whatever the frame changed.
// Components that join a per-frame list during its pass take their step in that same pass.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/hooks.h"
#include "platform/core/routine_scheduler.h"

namespace qh {

class DebugLog;
class Analytics;
class SettingsStore;
class Random;

// What a launch of the app talks to outside the scene. Owned by whoever starts the engine.
struct Services {
  DebugLog* log = nullptr;
  Analytics* analytics = nullptr;
  SettingsStore* settings = nullptr;
  Random* random = nullptr;
};

// A scene or prefab name that is safe as a file name: letters, digits, spaces, '-' and '_', at least one.
// Names come from scripts and scene files, so anything that could climb out of the scenes folder is refused.
bool IsPlainName(std::string_view name);
inline constexpr const char* kPlainNameRule = "only letters, digits, spaces, '-' and '_' are allowed";

// An engine system (physics, audio, animation, input...) that runs at fixed points of the frame. As with a
// component's per-frame hooks, a phase a system does not override costs nothing after its first call: the
// base's version notes that it is missing and the engine stops calling it.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() { missingPhases_ |= 1 << kBeginFrame; }
  virtual void FixedStep(float /*dt*/) { missingPhases_ |= 1 << kFixedStep; }
  virtual void AnimationPass(float /*dt*/) { missingPhases_ |= 1 << kAnimationPass; }
  virtual void EndFrame() { missingPhases_ |= 1 << kEndFrame; }
  virtual void SceneUnloaded() {}

 private:
  friend class Engine;
  enum Phase : uint8_t { kBeginFrame, kFixedStep, kAnimationPass, kEndFrame, kPhaseCount };
  uint8_t missingPhases_ = 0;
};

// The platform's engine systems, built into every engine when it starts and called in this order at each
// phase of the frame; nothing depends on which one a scene touches first. Defined beside the systems (the
// core does not include them).
void InstallEngineSystems(Engine& engine);

// Rounds of destroy calls that may destroy (or make) more: a cascade settles in a few, and one that never
// settles ends here instead of hanging the frame.
inline constexpr int kDestroyRounds = 16;

class Engine {
 public:
  // Builds the named scene into the engine (for a load by name); returns an error message, empty on success.
  using SceneBuilder = std::function<std::string(Engine&, const std::string& name)>;

  // A service left null gets a do-nothing one the engine owns: a log that still says errors on standard
  // error, analytics that send nothing, settings kept in memory, the default random sequence.
  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;

  Services& services() { return services_; }
  DebugLog& log() const { return *services_.log; }
  Analytics& analytics() const { return *services_.analytics; }
  SettingsStore& settings() const { return *services_.settings; }
  Random& random() const { return *services_.random; }
  // Where the kit, the breakable package and calls by class name hand over to the game: this engine's own
  // table, filled from registration the first time it is asked for.
  EngineHooks& hooks() {
    if (!hooksInstalled_) {
      hooksInstalled_ = true;
      InstallRegisteredHooks(hookTable_);
    }
    return hookTable_;
  }

  // --- time
  const FrameTime& time() const { return time_; }
  void SetTimeScale(float scale);

  // --- the frame
  void RunFrame(double realSeconds);
  // Systems are called in the order added (the platform's are all added when the engine starts, see
  // InstallEngineSystems); the engine owns them.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    for (auto& phase : phases_)
      phase.push_back(&ref);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    // Asked for on hot paths (every by-name send asks for the message record): each kind is looked for once.
    // Systems are only ever added, so a kind found stays found, and one not found is looked for only among
    // systems added since.
    const size_t kind = SystemKind<T>();
    if (kind >= foundSystems_.size()) foundSystems_.resize(kind + 1);
    FoundSystem& f = foundSystems_[kind];
    for (; !f.system && f.searched < systems_.size(); ++f.searched)
      f.system = dynamic_cast<T*>(systems_[f.searched].get());
    return static_cast<T*>(f.system);
  }
  // Every system, in the order of their calls.
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }
  // The engine's system of that kind. A kind that is not one of the platform's is added at the end of the
  // order the first time it is asked for.
  template <class T>
  T& System() {
    if (T* s = FindSystem<T>()) return *s;
    if constexpr (std::is_constructible_v<T, Engine&>)
      return AddSystem<T>(*this);
    else
      return AddSystem<T>();
  }

  // --- objects
  // A new active object, a root of the scene unless a parent is given.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A new inactive object that belongs to no scene query: a prefab copy or a spawn template.
  GameObject& CreateTemplate(std::string name);
  // A copy of the object with its components, fields and children; references inside the copy point into it.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
  // Destruction happens at the end of the frame (or after a delay in scaled seconds).
  void Destroy(Object* target, float delaySeconds = 0);
  // Drops a template built by CreateTemplate now, without waiting for the frame's end: a scene builder
  // discarding a load that failed must leave nothing behind, even if no frame runs after it.
  void DestroyTemplateNow(GameObject& templateRoot);
  // Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject& root);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }
  // The spawn templates (prefabs that fields name), which no scene query walks: for tools that list
  // everything the engine holds.
  const std::vector<std::unique_ptr<GameObject>>& templateRoots() const { return templates_; }
  // Every live scene object in scene order (depth first, persistent roots last).
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
  // The first object in scene order that matches; the walk stops there.
  GameObject* FindObject(const std::function<bool(GameObject&)>& match, bool includeInactive = true) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  Component* FindObjectOfType(const TypeInfo& type, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  GameObject* FindRootByName(std::string_view name) const;
  // The ids of the loaded scene file's objects, for references by id in scenes and scenario scripts.
  void SetSceneId(const std::string& id, GameObject& object) { sceneIds_[id] = Ref<GameObject>(object); }
  GameObject* FindSceneId(std::string_view id) const;
  const std::map<std::string, Ref<GameObject>, std::less<>>& sceneIds() const { return sceneIds_; }

  // --- scenes
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Loads the scene of that name at the end of the frame. A name with anything but letters, digits, spaces,
  // '-' and '_' is refused with a logged error, and the current scene stays.
  bool LoadScene(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // For scene builders: drops the current scene's objects (persistent ones stay), now.
  void UnloadScene();
  // For scene builders: the objects are in place and their fields set; run the creation and enable calls.
  // Whatever those calls destroyed without a delay is gone when this returns.
  void FinishSceneLoad(const std::string& name);
  // For scene builders that build the new scene beside the old one (as templates, so nothing wakes) and swap
  // only once it has loaded without error: drops the old scene but for `keep` (templates the new scene uses),
  // makes `newRoots` the scene's roots and finishes the load.
  void CommitScene(const std::string& name, const std::vector<GameObject*>& newRoots,
                   const std::vector<GameObject*>& keep);
  // Awake and enable every component under these roots that is active and has not woken yet.
  void Activate(GameObject& root);

  // --- transforms that changed
  // Every transform that changed (or moved to another parent) since the last take, each once: what the
  // physics step syncs, so colliders that did not move cost nothing. Called by the transform itself.
  void NoteTransformChanged(Transform& t);
  // Those still alive, in the order they first changed; the list starts again empty.
  void TakeChangedTransforms(std::vector<Transform*>& out);

  // --- routines
  RoutineScheduler& routines() { return routines_; }

  // How many components are scheduled for the per-frame, physics and late steps.
  std::array<size_t, 3> SteppedCount() const;
  // Per-frame hook lists; components join them when they start.
  void Subscribe(Component& c);
  void Unsubscribe(Component& c);
  void HookMissing(Component& c, int hook);

  // Lifecycle bookkeeping called by GameObject and Component.
  void ObjectActivationChanged(GameObject& o);
  void ComponentEnabledChanged(Component& c);
  void ComponentAdded(Component& c);

 private:
  friend class GameObject;
  GameObject& InstantiateImpl(const GameObject& original, GameObject* parent, const Vec3* position,
                              const Quat* rotation);
  // Called several times a frame; most frames have nothing waiting to start.
  void FlushStarts() {
    if (!pendingStarts_.empty()) RunPendingStarts();
  }
  void RunPendingStarts();
  void RunHook(int hook);
  template <class Step>
  void RunHookPass(int hook, Step step);
  void ProcessDestroyQueue() {
    if (!destroyQueue_.empty()) RunDestroyQueue();
  }
  void RunDestroyQueue();
  void DestroyNow(GameObject& o);
  void DestroyNow(Component& c);
  void MarkDestroying(GameObject& o);
  void Wake(Component& c);
  // Creation calls of the whole batch in execution order, then the enable calls.
  void WakeBatch(const std::vector<Component*>& found);
  void UpdateLive(Component& c);
  void RefreshHierarchy(GameObject& o, bool parentActive);
  void CollectAwake(GameObject& o, std::vector<Component*>& out);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& o);
  void RemoveFromParent(GameObject& o, std::unique_ptr<GameObject>& out);
  // An object with its transform, owned by nobody yet.
  std::unique_ptr<GameObject> NewObject(std::string name);
  // A system may be added while they run (a kind that is not the platform's is made on first use): walk them
  // by index, which a vector of owners keeps valid, never by iterator.
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i)
      f(*systems_[i]);
  }
  // The same for one phase of the frame, over the systems that take part in it (in the same order).
  template <class F>
  void RunPhase(EngineSystem::Phase phase, F&& f);
  static void ClearTemplateMark(GameObject& o);
  static size_t NextSystemKind() {
    static size_t kinds = 0;
    return kinds++;
  }
  template <class T>
  static size_t SystemKind() {
    static const size_t kind = NextSystemKind();
    return kind;
  }
  struct FoundSystem {
    void* system = nullptr;  // the T* of its kind
    size_t searched = 0;     // systems looked at so far
  };
  mutable std::vector<FoundSystem> foundSystems_;

  struct DefaultServices;
  std::unique_ptr<DefaultServices> defaults_;  // before services_, which may point into it
  Services services_;
  EngineHooks hookTable_;
  bool hooksInstalled_ = false;
  FrameTime time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Per phase, the systems not yet known to leave it out, in the order of systems_.
  std::vector<EngineSystem*> phases_[EngineSystem::kPhaseCount];

  std::vector<std::unique_ptr<GameObject>> roots_, persistent_, templates_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> hooks_[Component::kHookCount];
  bool hookHoles_[Component::kHookCount] = {};
  int runningHook_ = -1;  // the hook whose pass is running, and where it is
  size_t runIndex_ = 0;
  // Passes of each hook under way: a step that runs a frame of its own starts one inside another, and only
  // the outermost closes the list's holes, so the list never shrinks under a pass.
  uint8_t passesRunning_[Component::kHookCount] = {};
  // Components that left the running pass after their turn: should they join again within it, they have
  // stepped already. Kept here rather than on every component, which the passes read.
  std::vector<ObjectId> leftAfterTurn_;
  std::vector<ObjectId> changedTransforms_;
  size_t compactChangedAt_ = 1024;

  struct PendingDestroy {
    ObjectId id;
    double due;
  };
  std::vector<PendingDestroy> destroyQueue_;

  std::map<std::string, Ref<GameObject>, std::less<>> sceneIds_;
  std::string sceneName_;
  std::string pendingScene_;
  bool sceneLoadPending_ = false;
  SceneBuilder sceneBuilder_;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  GameObject* o = FindObject([](GameObject& g) { return g.GetComponent<T>() != nullptr; }, includeInactive);
  return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject(
      [&](GameObject& o) {
        for (auto& c : o.components())
          if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace qh
