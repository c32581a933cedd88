// Destroy calls and enable changes that reach back into the engine while it is tearing objects down.
#include <gtest/gtest.h>

#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh::test {
namespace {

// Leaves something behind when it goes, as an effect or a broken piece would.
class Spawner : public Behaviour {
  QH_OBJECT(Spawner, Behaviour)
 public:
  static inline int destroyed = 0;
  bool spawnChildWithCollider = false;
  Ref<GameObject> adopt;   // moved under this object from its destroy call
  Ref<GameObject> detach;  // let go from its disable call
  static void Describe(TypeBuilder<Spawner>&) {}

 protected:
  void OnDisable() override {
    if (GameObject* d = detach.get()) d->SetParent(nullptr);
  }
  void OnDestroy() override {
    ++destroyed;
    // Without this, objects that keep spawning and being destroyed would never let the teardown
    // finish; past 50 the count alone is enough to fail the expectations below.
    if (destroyed > 50) return;  // a runaway loop fails the test instead of hanging it
    // Created without a parent, so it is a new root that appears while the engine is clearing its
    // roots.
    engine().CreateObject("smoke");
    if (GameObject* a = adopt.get()) a->SetParent(&gameObject());
    if (spawnChildWithCollider) engine().CreateObject("fx", &gameObject()).AddComponent<BoxCollider>();
  }
};

class Counter : public Behaviour {
  QH_OBJECT(Counter, Behaviour)
 public:
  int updates = 0, hits = 0;
  Ref<Counter> toggle;  // switched off and on again from this one's step
  void Hit() { ++hits; }
  // The loop has no exit, so the routine stays live until something stops it from outside.
  Routine Forever() {
    while (true)
      co_await NextFrame();
  }
  // The name given here is the one the tests pass to Invoke.
  static void Describe(TypeBuilder<Counter>& t) { t.Operation("Hit", &Counter::Hit); }

 protected:
  void Update() override {
    ++updates;
    if (Counter* t = toggle.get()) {
      t->SetEnabled(false);
      t->SetEnabled(true);
    }
  }
};

// Switches a whole batch of others off and on again from its step, each leaving a hole in the step list
// and joining at its end.
class Switcher : public Behaviour {
  QH_OBJECT(Switcher, Behaviour)
 public:
  std::vector<Ref<Counter>> others;
  static void Describe(TypeBuilder<Switcher>&) {}

 protected:
  void Update() override {
    for (auto& r : others)
      if (Counter* c = r.get()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
      }
  }
};

// On its first step switches another off, then runs a frame of its own from inside the pass.
class Nester : public Behaviour {
  QH_OBJECT(Nester, Behaviour)
 public:
  Ref<Counter> off;
  bool nested = false;
  static void Describe(TypeBuilder<Nester>&) {}

 protected:
  void Update() override {
    if (nested) return;
    nested = true;
    if (Counter* c = off.get()) c->SetEnabled(false);
    engine().RunFrame(1.0 / 60);
  }
};

struct Teardown : EngineFixture {
  Teardown() {
    RegisterType<Spawner>();
    RegisterType<Counter>();
    RegisterType<Switcher>();
    RegisterType<Nester>();
    Spawner::destroyed = 0;
  }
};

TEST_F(Teardown, AnUnloadWhoseDestroyCallsSpawnEndsAndCallsEachOnce) {
  for (int i = 0; i < 3; ++i)
    engine.CreateObject("crate").AddComponent<Spawner>();
  engine.UnloadScene();
  EXPECT_EQ(Spawner::destroyed, 3);
  // Three destroy calls left three "smoke" roots behind, so an empty list means the unload also
  // removed what was created during it.
  EXPECT_TRUE(engine.roots().empty());
}

TEST_F(Teardown, AnEngineWhoseDestroyCallsSpawnShutsDownCleanly) {
  // An engine apart from the fixture's lets the test choose the moment of destruction, while the
  // services it points to are fixture members and outlive it.
  auto local = std::make_unique<Engine>(Services{&log, &analytics, &settings, &random});
  for (int i = 0; i < 4; ++i)
    local->CreateObject("crate").AddComponent<Spawner>();
  local.reset();  // under the sanitizers, any touch of freed memory fails here
  EXPECT_EQ(Spawner::destroyed, 4);
}

TEST_F(Teardown, NothingMovesUnderAnObjectBeingDestroyed) {
  GameObject& runner = engine.CreateObject("runner");
  Counter& counter = runner.AddComponent<Counter>();
  GameObject& dying = engine.CreateObject("dying");
  Spawner& s = dying.AddComponent<Spawner>();
  s.adopt = &runner;
  s.spawnChildWithCollider = true;
  Frames(2);
  engine.Destroy(&dying);
  Frames(2);
  // Two frames before the destroy and two after make 4; had the runner moved under the dying
  // object it would have gone with it and stopped at 2.
  EXPECT_EQ(counter.updates, 4) << "still running as a root: the move was refused";
  EXPECT_EQ(runner.parent(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(PhysicsSystem::Of(engine).world().BodyCount(), 0u)
      << "the child made in the destroy call left no body";
}

TEST_F(Teardown, AChildLetGoDuringItsParentsDestructionGoesWithIt) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent);
  child.AddComponent<Spawner>();
  parent.AddComponent<Spawner>().detach = &child;
  Ref<GameObject> childRef(child);
  engine.Destroy(&parent);
  Frames(1);
  EXPECT_FALSE(childRef);
  // One call each for parent and child. If the letting go had saved the child, it would linger as
  // a root and the unload below would raise the count to 3.
  EXPECT_EQ(Spawner::destroyed, 2);
  engine.UnloadScene();
  EXPECT_EQ(Spawner::destroyed, 2) << "no second destroy call";
}

TEST_F(Teardown, DelayedCallsOutliveStopAllButNotCancel) {
  Counter& c = engine.CreateObject("c").AddComponent<Counter>();
  c.Invoke("Hit", 0.05f);
  c.StartCoroutine(c.Forever());
  c.StopAllCoroutines();
  // Ten frames of 1/60 s are about 0.17 s, well past the 0.05 s delay, so a surviving call has had
  // time to run.
  Frames(10);
  EXPECT_EQ(c.hits, 1);
  c.Invoke("Hit", 0.05f);
  c.CancelInvoke();
  Frames(10);
  EXPECT_EQ(c.hits, 1);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(Teardown, AComponentSwitchedOffAndOnInAPassStepsOnceInIt) {
  Counter& a = engine.CreateObject("a").AddComponent<Counter>();
  Counter& toggler = engine.CreateObject("t").AddComponent<Counter>();
  // One frame first, so both components are already stepping before the toggling starts.
  Frames(1);
  toggler.toggle = &a;
  a.updates = 0;
  Frames(3);
  // One step in each of the 3 frames. Stepping again after being switched back on would count up
  // to 6, and losing its place could count fewer.
  EXPECT_EQ(a.updates, 3);
}

TEST_F(Teardown, ComponentsSwitchedOffAndOnBeforeTheirTurnStepOnceEvenWhenTheirJoiningMovesTheList) {
  Counter& before = engine.CreateObject("before").AddComponent<Counter>();
  Switcher& switcher = engine.CreateObject("switcher").AddComponent<Switcher>();
  std::vector<Counter*> switched;
  for (int i = 0; i < 40; ++i)
    switched.push_back(&engine.CreateObject("switched").AddComponent<Counter>());
  Counter& after = engine.CreateObject("after").AddComponent<Counter>();
  Frames(1);
  // 42 in a list with room for 64: the 40 joining again in the switcher's step outgrow it halfway.
  for (Counter* c : switched) {
    switcher.others.emplace_back(c);
    c->updates = 0;
  }
  before.updates = after.updates = 0;
  Frames(2);
  EXPECT_EQ(before.updates, 2);
  EXPECT_EQ(after.updates, 2);
  for (Counter* c : switched)
    EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(engine.SteppedCount()[0], 43u) << "every hole closed after the pass";
}

TEST_F(Teardown, AFrameRunFromAStepLeavesTheOuterPassItsListWhole) {
  // The inner frame's pass must not close the hole the switched-off one left: the outer pass would then
  // read past the list's end and step the last one a second time.
  Nester& nester = engine.CreateObject("nester").AddComponent<Nester>();
  Counter& off = engine.CreateObject("off").AddComponent<Counter>();
  Counter& last = engine.CreateObject("last").AddComponent<Counter>();
  nester.off = &off;
  Frames(1);
  EXPECT_EQ(off.updates, 0);
  EXPECT_EQ(last.updates, 2) << "once in the inner frame, once in the outer";
  Frames(1);
  EXPECT_EQ(last.updates, 3);
}

TEST_F(Teardown, ABodyFollowsAMoveOfAnyParentInItsChain) {
  GameObject& g1 = engine.CreateObject("g1");
  GameObject& g2 = engine.CreateObject("g2");
  g2.transform().SetPosition({10, 0, 0});
  GameObject& p = engine.CreateObject("p", &g1);
  GameObject& c = engine.CreateObject("c", &p);
  c.AddComponent<BoxCollider>();
  // Lets the body come into being at the old place, so the test covers a move and not a first
  // placement.
  Frames(3);
  // Only p changes parent and c is never touched. With false the local offsets are kept, so c
  // lands at x 10 under g2; the ray drops from y 5 to y -5 there and would miss a body left at x
  // 0.
  p.SetParent(&g2, false);
  Frames(3);
  auto hit = Physics::Raycast(engine, {10, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit) << "the body moved with its new grandparent";
  EXPECT_EQ(&hit->collider->gameObject(), &c);
}

}  // namespace
}  // namespace qh::test
