#include "platform/core/engine.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/engine_log.h"
#include "platform/core/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh {
namespace {

// Stands in for a log the launcher did not give (a benchmark, a bare test): errors still reach standard
// error, plain lines go nowhere.
class ErrorsToStandardError : public DebugLog {
 public:
  void Log(std::string) override {}
  void Error(std::string line) override { std::cerr << "error: " << line << "\n"; }
};

class NoAnalytics : public Analytics {
 public:
  void Send(std::string) override {}
};

}  // namespace

struct Engine::DefaultServices {
  ErrorsToStandardError log;
  NoAnalytics analytics;
  MemorySettings settings;
  Random random;
};

Engine::Engine(Services services) : defaults_(std::make_unique<DefaultServices>()), services_(services) {
  if (!services_.log) services_.log = &defaults_->log;
  if (!services_.analytics) services_.analytics = &defaults_->analytics;
  if (!services_.settings) services_.settings = &defaults_->settings;
  if (!services_.random) services_.random = &defaults_->random;
  InstallEngineSystems(*this);
}

Engine::~Engine() {
  // Components' OnDestroy may still use systems and services: objects go before systems. A destroy call may
  // create objects of its own; they go in a later round.
  for (int round = 0; round < kDestroyRounds; ++round) {
    bool any = false;
    for (auto* list : {&roots_, &persistent_, &templates_})
      while (!list->empty()) {
        std::unique_ptr<GameObject> o = std::move(list->back());
        list->pop_back();
        MarkDestroying(*o);
        any = true;
      }
    if (!any) break;
  }
  routines_.StopAll();
  systems_.clear();
}

void Engine::SetTimeScale(float scale) {
  // Written as a negated test so that NaN, which fails every comparison, is refused along with
  // negative values.
  if (!(scale >= 0)) {
    EngineError(*this, "time scale " + std::to_string(scale) + " refused: it must be 0 or more");
    return;
  }
  time_.timeScale = scale;
}

// ----------------------------------------------------------------------------------------------------
// objects

std::unique_ptr<GameObject> Engine::NewObject(std::string name) {
  std::unique_ptr<GameObject> o(new GameObject());
  o->engine_ = this;
  o->name = std::move(name);
  auto t = std::make_unique<Transform>();
  t->gameObject_ = o.get();
  // A bare pointer to the first entry of components_, which owns the transform.
  o->transform_ = t.get();
  o->components_.push_back(std::move(t));
  return o;
}

// Changes the marks only. The tree stays inactive until RefreshHierarchy runs on it, as
// CommitScene does afterwards.
void Engine::ClearTemplateMark(GameObject& o) {
  o.isTemplate_ = false;
  for (auto& child : o.children_)
    ClearTemplateMark(*child);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> o = NewObject(std::move(name));
  GameObject& ref = *o;
  ref.parent_ = parent;
  if (parent) {
    // A child takes its parent's template mark, which keeps it inactive in RefreshHierarchy. No
    // Awake runs here; ComponentAdded and Activate do that.
    o->isTemplate_ = parent->isTemplate_;
    parent->children_.push_back(std::move(o));
  } else {
    roots_.push_back(std::move(o));
  }
  RefreshHierarchy(ref, parent ? parent->activeInHierarchy_ : true);
  return ref;
}

GameObject& Engine::CreateTemplate(std::string name) {
  std::unique_ptr<GameObject> owned = NewObject(std::move(name));
  GameObject& o = *owned;
  o.isTemplate_ = true;
  o.activeInHierarchy_ = false;
  templates_.push_back(std::move(owned));
  return o;
}

namespace {

// From the back: what goes first is most often what came last (a failed load undone, a scene unloaded, a copy
// thrown away), so undoing many objects in turn stays linear instead of scanning the whole list each time.
bool TakeOut(std::vector<std::unique_ptr<GameObject>>& list, const GameObject& o,
             std::unique_ptr<GameObject>& out) {
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].get() == &o) {
      out = std::move(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>>& Engine::SiblingsOf(GameObject& o) {
  if (o.parent_) return o.parent_->children_;
  if (o.isTemplate_) return templates_;
  return o.keptAcrossLoads_ ? persistent_ : roots_;
}

void Engine::RemoveFromParent(GameObject& o, std::unique_ptr<GameObject>& out) {
  std::vector<std::unique_ptr<GameObject>>& expected = SiblingsOf(o);
  bool found = TakeOut(expected, o, out);
  // A root whose marks do not say where it is (a template moved out from under its parent, say) is looked
  // for in every list.
  if (!found && !o.parent_)
    for (auto* list : {&roots_, &persistent_, &templates_})
      if (list != &expected && TakeOut(*list, o, out)) break;
  o.keptAcrossLoads_ = false;
}

void Engine::DestroyTemplateNow(GameObject& templateRoot) {
  if (!templateRoot.isTemplate_ || templateRoot.parent_) {
    EngineError(*this, "only a template root can be destroyed at once: \"" + templateRoot.Path() + "\"");
    return;
  }
  DestroyNow(templateRoot);
}

void Engine::DontDestroyOnLoad(GameObject& root) {
  if (root.parent_) {
    EngineError(*this, "only a root object can be kept across scene loads: \"" + root.Path() + "\"");
    return;
  }
  if (root.keptAcrossLoads_ || root.isTemplate_) return;
  std::unique_ptr<GameObject> owned;
  if (!TakeOut(roots_, root, owned)) return;
  root.keptAcrossLoads_ = true;
  persistent_.push_back(std::move(owned));
}

GameObject* Engine::FindObject(const std::function<bool(GameObject&)>& match, bool includeInactive) const {
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    // An inactive object hides its whole subtree when inactive ones are excluded. The walk is
    // depth first, parent before children, scene roots before persistent ones; templates are not
    // visited.
    if ((!includeInactive && !o.activeInHierarchy_) || o.destroying_) return nullptr;
    if (match(o)) return &o;
    // Indexed, with the size read again each time, because match may run a caller's function that
    // adds children and so moves the vector's storage.
    for (size_t i = 0; i < o.children_.size(); ++i)
      if (GameObject* found = walk(*o.children_[i])) return found;
    return nullptr;
  };
  for (auto* list : {&roots_, &persistent_})
    for (size_t i = 0; i < list->size(); ++i)
      if (GameObject* found = walk(*(*list)[i])) return found;
  return nullptr;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  FindObject(
      [&](GameObject& o) {
        fn(o);
        // Never reporting a match keeps the search going through all objects it can reach.
        return false;
      },
      includeInactive);
}

Component* Engine::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
  GameObject* o = FindObject([&](GameObject& g) { return g.GetComponent(type) != nullptr; }, includeInactive);
  return o ? o->GetComponent(type) : nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindObject([&](GameObject& o) { return o.tag == tag; }, false);
}

GameObject* Engine::FindSceneId(std::string_view id) const {
  auto it = sceneIds_.find(id);
  return it == sceneIds_.end() ? nullptr : it->second.get();  // null once that object is gone
}

// Looks at roots only, and unlike FindWithTag it also returns inactive ones.
GameObject* Engine::FindRootByName(std::string_view name) const {
  for (auto* list : {&roots_, &persistent_})
    for (auto& r : *list)
      if (r->name == name && !r->destroying_) return r.get();
  return nullptr;
}

// ----------------------------------------------------------------------------------------------------
// lifecycle

void Engine::RefreshHierarchy(GameObject& o, bool parentActive) {
  // Updates flags down the tree and ends routines; it makes no enable or disable calls. Those come
  // from UpdateLive, which reads the flag set here.
  bool now = parentActive && o.activeSelf_ && !o.isTemplate_ && !o.destroying_;
  bool was = o.activeInHierarchy_;
  o.activeInHierarchy_ = now;
  if (was && !now) {
    // Deactivation ends the routines of every component on the object (delayed calls go on, as they do in
    // the engines the scenes were made for).
    for (auto& c : o.components_)
      c->StopAllCoroutines();
  }
  for (auto& child : o.children_)
    RefreshHierarchy(*child, now);
}

// Gathers the components of active objects, parents before children, whether or not they are awake
// yet; Wake skips those that are.
void Engine::CollectAwake(GameObject& o, std::vector<Component*>& out) {
  if (!o.activeInHierarchy_) return;
  for (auto& c : o.components_)
    out.push_back(c.get());
  for (auto& child : o.children_)
    CollectAwake(*child, out);
}

void Engine::Wake(Component& c) {
  if (c.awoken_ || c.destroying_) return;
  // Set before the call, so an Awake that leads back here does not run a second time.
  c.awoken_ = true;
  c.Awake();
}

void Engine::UpdateLive(Component& c) {
  bool live = c.awoken_ && c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.destroying_;
  if (live == c.live_) return;
  // Stored before the callbacks so that a nested change compares against the new state. If
  // OnEnable switches the component off, the nested call unsubscribes it and runs OnDisable, and
  // the live_ test further down then keeps the outer call from subscribing it again.
  c.live_ = live;
  if (live) {
    // Engine systems are joined before OnEnable and left after OnDisable, so both script calls run
    // while the component still takes part in them.
    c.OnActiveAndEnabledChanged(true);
    c.OnEnable();
    if (!c.started_) {
      // Switching off and on again before the flush must not queue a second Start.
      if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
      }
    } else if (c.live_) {
      Subscribe(c);
    }
  } else {
    Unsubscribe(c);
    c.OnDisable();
    c.OnActiveAndEnabledChanged(false);
  }
}

void Engine::Activate(GameObject& root) {
  std::vector<Component*> found;
  CollectAwake(root, found);
  WakeBatch(found);
}

void Engine::WakeBatch(const std::vector<Component*>& found) {
  // Held as Refs because an Awake may destroy a component later in the batch. Sorting comes before
  // any script call, and being stable it keeps hierarchy order among equals: orders 0, -5, 0 run
  // as the second, the first, the third.
  std::vector<Ref<Component>> order(found.begin(), found.end());
  std::stable_sort(order.begin(), order.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return a->type().executionOrder < b->type().executionOrder;
  });
  // Creation calls of the whole batch first, then the enable calls, so every component sees the others awake.
  for (auto& r : order)
    if (Component* c = r.get(); c && c->gameObject_->activeInHierarchy_) Wake(*c);
  for (auto& r : order)
    if (Component* c = r.get()) UpdateLive(*c);
}

// When switching on, the first list is empty, since CollectAwake skips inactive objects, and
// Activate does the work. When switching off, the list is taken while the objects still count as
// active, and UpdateLive then sends each component its disable calls.
void Engine::ObjectActivationChanged(GameObject& o) {
  bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
  std::vector<Component*> before;
  CollectAwake(o, before);  // what is live now, to be told if it stops being so
  RefreshHierarchy(o, parentActive);
  std::vector<Ref<Component>> was(before.begin(), before.end());
  for (auto& r : was)
    if (Component* c = r.get()) UpdateLive(*c);
  if (o.activeInHierarchy_) Activate(o);
}

void Engine::ComponentEnabledChanged(Component& c) {
  UpdateLive(c);
}

void Engine::ComponentAdded(Component& c) {
  // On an inactive object nothing is called yet; the component wakes when an activation gathers
  // it.
  if (!c.gameObject_->activeInHierarchy_) return;
  Wake(c);
  UpdateLive(c);
}

void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->live_)
        continue;  // a component switched off before its start starts when back on
      c->started_ = true;
      c->Start();
      if (c->live_) Subscribe(*c);
    }
  }
}

void Engine::Subscribe(Component& c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    // Skips hooks the component is known to lack and those it already holds a slot in, so
    // subscribing twice is harmless.
    if ((c.missingHooks_ & (1 << h)) || c.hookSlot_[h] >= 0) continue;
    c.hookSlot_[h] = static_cast<int>(hooks_[h].size());
    hooks_[h].push_back(&c);
  }
}

// Counts the filled slots only, because entries that left stay as nulls until the next pass closes
// the gaps.
std::array<size_t, 3> Engine::SteppedCount() const {
  std::array<size_t, 3> n{};
  for (int h = 0; h < Component::kHookCount; ++h)
    for (Component* c : hooks_[h])
      n[h] += c != nullptr;
  return n;
}

void Engine::Unsubscribe(Component& c) {
  for (int h = 0; h < Component::kHookCount; ++h) {
    if (c.hookSlot_[h] < 0) continue;
    if (runningHook_ == h && static_cast<size_t>(c.hookSlot_[h]) <= runIndex_)
      leftAfterTurn_.push_back(c.id());
    hooks_[h][c.hookSlot_[h]] = nullptr;
    hookHoles_[h] = true;
    c.hookSlot_[h] = -1;
  }
}

void Engine::HookMissing(Component& c, int hook) {
  // The bit stays set, so Subscribe leaves this hook out from now on. Hook must be below
  // kHookCount, as the animator's bits have no list or slot here.
  c.missingHooks_ |= static_cast<uint8_t>(1 << hook);
  if (c.hookSlot_[hook] >= 0) {
    hooks_[hook][c.hookSlot_[hook]] = nullptr;
    hookHoles_[hook] = true;
    c.hookSlot_[hook] = -1;
  }
}

namespace {

// The hot loop of every pass, on its own and at the start of a cache line: a loop this short runs
// measurably slower when it straddles two lines, and where it fell used to shift with any edit elsewhere
// in the program. Keep it this small (the caller has made sure `end` is not 0). `at` is where the pass
// is, for components that leave during a step.
template <class Step>
[[gnu::noinline, gnu::aligned(64)]] void StepListed(const std::vector<Component*>& list, size_t end,
                                                    size_t& at, Step step) {
  size_t i = 0;
  do {
    at = i;
    if (Component* c = list[i]) step(*c);
  } while (++i < end);
}

}  // namespace

template <class Step>
void Engine::RunHookPass(int hook, Step step) {
  std::vector<Component*>& list = hooks_[hook];
  const size_t end = list.size();
  if (end == 0) return;  // nothing steps (and an empty list has no holes to close)
  const int outerHook = runningHook_;
  const size_t outerIndex = runIndex_;
  ++passesRunning_[hook];
  runningHook_ = hook;
  leftAfterTurn_.clear();
  // First the components the pass began with. The list only grows during the pass (leavers leave holes),
  // so their slots stay; a joiner may move the list, which is why it is read again after every step.
  StepListed(list, end, runIndex_, step);
  // Those that joined during the pass step in it too, unless they had their turn already (switched off and
  // on again after it): only those are noted, so the pass above writes nothing but where it is.
  for (size_t i = end; i < list.size(); ++i) {
    runIndex_ = i;
    Component* c = list[i];
    if (c && std::find(leftAfterTurn_.begin(), leftAfterTurn_.end(), c->id()) == leftAfterTurn_.end())
      step(*c);
  }
  runningHook_ = outerHook;
  runIndex_ = outerIndex;
  leftAfterTurn_.clear();
  if (--passesRunning_[hook] > 0 || !hookHoles_[hook]) return;
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r)
    if (Component* c = list[r]) {
      c->hookSlot_[hook] = static_cast<int>(w);
      list[w++] = c;
    }
  list.resize(w);
  hookHoles_[hook] = false;
}

void Engine::RunHook(int hook) {
  switch (hook) {
    case Component::kUpdate:
      return RunHookPass(hook, [](Component& c) { c.Update(); });
    case Component::kFixedUpdate:
      return RunHookPass(hook, [](Component& c) { c.FixedUpdate(); });
    case Component::kLateUpdate:
      return RunHookPass(hook, [](Component& c) { c.LateUpdate(); });
  }
}

void Engine::NoteTransformChanged(Transform& t) {
  // Paused physics (time scale 0) takes nothing for a while: drop the gone ones now and then, so objects
  // spawned and destroyed meanwhile do not pile up here.
  if (changedTransforms_.size() >= compactChangedAt_) {
    std::erase_if(changedTransforms_, [](ObjectId id) { return !Object::Find(id); });
    compactChangedAt_ = std::max<size_t>(1024, 2 * changedTransforms_.size());
  }
  changedTransforms_.push_back(t.id());
}

void Engine::TakeChangedTransforms(std::vector<Transform*>& out) {
  out.clear();
  for (ObjectId id : changedTransforms_)
    if (auto* t = static_cast<Transform*>(Object::Find(id))) {
      t->changeNoted_ = false;
      out.push_back(t);
    }
  changedTransforms_.clear();
}

// ----------------------------------------------------------------------------------------------------
// destruction

void Engine::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  if (dynamic_cast<Transform*>(target)) {
    EngineError(*this, "a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  // Keeps the id and not the pointer, as the target may be gone by then. The due time is in scaled
  // time and a negative delay counts as 0: at time 10 a delay of 2 is due at 12, and waits longer
  // if time is slowed.
  destroyQueue_.push_back({target->id(), time_.time + std::max(0.f, delaySeconds)});
}

void Engine::MarkDestroying(GameObject& o) {
  if (o.destroying_) return;  // already on its way: its calls have run
  // Switch everything off first (disable calls), then the destroy calls, as scripts expect. The objects read
  // as inactive from the start, so whatever those calls add under them never wakes.
  std::vector<Component*> all;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    for (auto& c : g.components_)
      all.push_back(c.get());
    for (auto& ch : g.children_)
      collect(*ch);
  };
  collect(o);
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.destroying_ = true;
    g.activeInHierarchy_ = false;
    for (auto& ch : g.children_)
      mark(*ch);
  };
  mark(o);
  for (Component* c : all) {
    c->destroying_ = true;
    // With destroying_ set the component no longer counts as live, so this makes its disable calls
    // if it was.
    UpdateLive(*c);
    c->StopAllCoroutines();
    c->CancelInvoke();
  }
  for (Component* c : all)
    if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyNow(GameObject& o) {
  if (o.destroying_) return;
  MarkDestroying(o);
  // Takes the object out of its list; it and its children are freed when this goes out of scope.
  std::unique_ptr<GameObject> owned;
  RemoveFromParent(o, owned);
}

void Engine::DestroyNow(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  UpdateLive(c);
  c.StopAllCoroutines();
  c.CancelInvoke();
  if (c.awoken_) c.OnDestroy();
  auto& list = c.gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Moved out before the erase, so the component's destructor runs when the list no longer
      // contains it.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      return;
    }
}

void Engine::RunDestroyQueue() {
  // Destroy calls may destroy more; take rounds until nothing due is left.
  for (int round = 0; round < kDestroyRounds && !destroyQueue_.empty(); ++round) {
    // Most frames with a timed destroy pending have nothing due yet: no need to rebuild the queue.
    if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(),
                     [&](const PendingDestroy& p) { return p.due <= time_.time; }))
      break;
    std::vector<PendingDestroy> due, later;
    for (auto& p : destroyQueue_)
      (p.due <= time_.time ? due : later).push_back(p);
    destroyQueue_ = std::move(later);
    for (auto& p : due) {
      Object* o = Object::Find(p.id);
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyNow(*c);
    }
  }
}

// ---------------------------------------------------------------------------------------------------- scenes

bool IsPlainName(std::string_view name) {
  // Takes unsigned char because isalnum is undefined for negative values. Dots and slashes fail
  // the test, as does an empty name.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
    return std::isalnum(ch) || ch == ' ' || ch == '-' || ch == '_';
  });
}

bool Engine::LoadScene(const std::string& name) {
  if (!IsPlainName(name)) {
    EngineError(*this, "scene name \"" + name + "\" refused: " + kPlainNameRule);
    return false;
  }
  // True means accepted, not loaded: RunFrame does the load at its end. A second request before
  // then replaces the first.
  pendingScene_ = name;
  sceneLoadPending_ = true;
  return true;
}

void Engine::UnloadScene() {
  // Out of the list before the calls: a destroy call may add objects to it, which then go in turn.
  for (auto* list : {&roots_, &templates_}) {
    while (!list->empty()) {
      std::unique_ptr<GameObject> o = std::move(list->back());
      list->pop_back();
      MarkDestroying(*o);
    }
  }
  // Systems are told after the scene's objects are gone. Persistent objects are left alone
  // throughout.
  ForEachSystem([&](EngineSystem& s) { s.SceneUnloaded(); });
}

void Engine::CommitScene(const std::string& name, const std::vector<GameObject*>& newRoots,
                         const std::vector<GameObject*>& keep) {
  // One pass over the templates whatever the size of either scene: sets, not searches of the lists.
  const std::unordered_set<const GameObject*> isNew(newRoots.begin(), newRoots.end());
  const std::unordered_set<const GameObject*> isKept(keep.begin(), keep.end());
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> staged;
  std::vector<std::unique_ptr<GameObject>> kept, dropped;
  for (auto& t : templates_) {
    if (isNew.count(t.get()))
      staged.emplace(t.get(), std::move(t));
    else if (isKept.count(t.get()))
      kept.push_back(std::move(t));
    else
      dropped.push_back(std::move(t));
  }
  templates_ = std::move(dropped);
  UnloadScene();
  templates_ = std::move(kept);
  // Keep the order the builder gave: it is the scene-file order that queries follow.
  for (GameObject* want : newRoots)
    if (auto it = staged.find(want); it != staged.end() && it->second) {
      ClearTemplateMark(*it->second);
      roots_.push_back(std::move(it->second));
    }
  for (auto& r : roots_)
    RefreshHierarchy(*r, true);
  FinishSceneLoad(name);
}

void Engine::FinishSceneLoad(const std::string& name) {
  sceneName_ = name;
  time_.timeSinceLevelLoad = 0;
  // One batch over every root, so the execution order holds across the whole scene.
  std::vector<Component*> found;
  for (auto& r : roots_)
    CollectAwake(*r, found);
  WakeBatch(found);
  // What removed itself at creation (a second copy of an object that outlives loads) is gone before the scene
  // runs or anyone looks at it, not at the end of the first frame.
  ProcessDestroyQueue();
}

// ---------------------------------------------------------------------------------------------------- the
// frame

template <class F>
void Engine::RunPhase(EngineSystem::Phase phase, F&& f) {
  std::vector<EngineSystem*>& list = phases_[phase];
  const uint8_t missing = static_cast<uint8_t>(1 << phase);
  bool learnt = false;
  for (size_t i = 0; i < list.size(); ++i) {
    EngineSystem& s = *list[i];
    f(s);
    learnt |= (s.missingPhases_ & missing) != 0;
  }
  if (learnt) std::erase_if(list, [missing](EngineSystem* s) { return (s->missingPhases_ & missing) != 0; });
}

void Engine::RunFrame(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;
  FrameTime& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realSeconds);
  t.realtimeSinceStartup += realSeconds;
  double scaled = std::min(realSeconds, static_cast<double>(FrameTime::kMaximumDeltaTime)) * t.timeScale;
  t.time += scaled;
  t.timeSinceLevelLoad += scaled;

  RunPhase(EngineSystem::kBeginFrame, [](EngineSystem& s) { s.BeginFrame(); });
  FlushStarts();

  // As many physics steps as the scaled time allows.
  const double step = FrameTime::kFixedDeltaTime;
  while (t.fixedTime + step <= t.time + 1e-9) {
    t.fixedTime += step;
    t.deltaTime = FrameTime::kFixedDeltaTime;
    FlushStarts();
    RunHook(Component::kFixedUpdate);
    RunPhase(EngineSystem::kFixedStep, [](EngineSystem& s) { s.FixedStep(FrameTime::kFixedDeltaTime); });
    routines_.RunFixedStep(t.frameCount, t.time, t.realtimeSinceStartup);
  }
  t.deltaTime = static_cast<float>(scaled);

  FlushStarts();
  RunHook(Component::kUpdate);
  routines_.RunFrameWaits(t.frameCount, t.time, t.realtimeSinceStartup);
  RunPhase(EngineSystem::kAnimationPass, [&](EngineSystem& s) { s.AnimationPass(t.deltaTime); });
  FlushStarts();
  RunHook(Component::kLateUpdate);
  routines_.RunEndOfFrame(t.frameCount, t.time, t.realtimeSinceStartup);
  RunPhase(EngineSystem::kEndFrame, [](EngineSystem& s) { s.EndFrame(); });
  ProcessDestroyQueue();

  if (sceneLoadPending_) {
    sceneLoadPending_ = false;
    std::string name = std::move(pendingScene_);
    if (!sceneBuilder_) {
      EngineError(*this, "scene \"" + name + "\" cannot be loaded: no scene folder is set up");
    } else {
      std::string err = sceneBuilder_(*this, name);
      if (!err.empty()) EngineError(*this, err);
    }
  }
  // Stored settings reach the disk at most once a frame, whatever the frame changed.
  services_.settings->EndOfFrame();
}

}  // namespace qh
