/*
 * Drives objects through activation, frames, destruction and scene unloads, and compares the
 * journal of lifecycle calls with the exact order expected. Probe writes the entries, EarlyProbe
 * does the same with an earlier execution order, and Quiet has no hooks to call. Tests usually
 * take the journal after each step, so each comparison covers what happened since the last one.
 * Weak references show whether an object still exists, and the engine's root lists and step counts
 * show that nothing else holds on to it.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/test_support.h"

namespace qh::test {
namespace {

// Journals every lifecycle call it gets.
class Probe : public Behaviour {
  QH_OBJECT(Probe, Behaviour)
 public:
  std::string label = "p";
  static void Describe(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label); }

 protected:
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { Journal().push_back(label + ".Update"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// Asks to wake before everything else, like the scene hub.
class EarlyProbe : public Probe {
  QH_OBJECT(EarlyProbe, Probe)
 public:
  // Lower numbers go first: with -100 this class comes before a Probe in waking, enabling,
  // starting and updating alike.
  static void Describe(TypeBuilder<EarlyProbe>& t) { t.ExecutionOrder(-100); }
};

// Overrides no per-frame hook at all.
class Quiet : public Behaviour {
  QH_OBJECT(Quiet, Behaviour)
 public:
  static void Describe(TypeBuilder<Quiet>&) {}
};

struct Lifecycle : EngineFixture {
  Lifecycle() {
    RegisterType<Probe>();
    RegisterType<EarlyProbe>();
    RegisterType<Quiet>();
  }
  Probe& Add(GameObject& o, const std::string& label, bool early = false) {
    Probe& p = early ? o.AddComponent<EarlyProbe>() : o.AddComponent<Probe>();
    // The label is set after the component has been added, so calls made during AddComponent are
    // journaled under the default "p". Tests that check another label add to an inactive object or
    // discard those entries.
    p.label = label;
    return p;
  }
};

std::vector<std::string> Take() {
  // Plain auto makes a copy; a reference would be emptied by the clear below.
  auto j = Journal();
  Journal().clear();
  return j;
}

TEST_F(Lifecycle, ActivationWakesInExecutionOrderThenEnablesThenStartsBeforeUpdate) {
  // Objects activated together wake as one batch, like a scene load.
  GameObject& root = engine.CreateObject("root");
  // Switched off while the children are built, so that both probes wake together in the single
  // activation below.
  root.SetActive(false);
  GameObject& c1 = engine.CreateObject("c1", &root);
  GameObject& c2 = engine.CreateObject("c2", &root);
  Add(c1, "first");
  Add(c2, "hub", true);
  root.SetActive(true);
  // The hub was added second but goes first, and both Awake calls come before either OnEnable.
  EXPECT_EQ(Take(), (std::vector<std::string>{"hub.Awake", "first.Awake", "hub.OnEnable", "first.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hub.Start", "first.Start", "hub.Update", "first.Update"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hub.Update", "first.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& o = engine.CreateObject("o");
  o.SetActive(false);
  Add(o, "late");
  Frames(2);
  EXPECT_TRUE(Take().empty());
  o.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update"}));
  o.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.OnDisable"}));
  Frames(1);
  EXPECT_TRUE(Take().empty()) << "an inactive object gets no per-frame step";
  // Awake and Start happen once in a component's life, so coming back brings just OnEnable and
  // then the next Update.
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.OnEnable", "late.Update"}))
      << "no second creation or start";
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyWhenEnabled) {
  GameObject& o = engine.CreateObject("o");
  Probe& p = Add(o, "p");
  // Disabled before its first frame: it has already woken and been enabled, but Start waits for a
  // frame in which it is enabled.
  p.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  p.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent);
  Add(child, "c");
  Frames(1);
  Take();
  parent.SetActive(false);
  // The child's own flag is untouched by the parent; whether it is active in the hierarchy depends
  // on both.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject& o = engine.CreateObject("o");
  GameObject& child = engine.CreateObject("child", &o);
  Probe& p = Add(child, "p");
  Ref<Probe> ref(p);
  Ref<GameObject> objRef(o);
  Frames(1);
  Take();
  engine.Destroy(&o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  // Marked for destruction, the object still takes part in its last frame, and a component on a
  // child goes the same way as its parent.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(Lifecycle, DelayedDestructionCountsScaledTime) {
  GameObject& o = engine.CreateObject("o");
  Ref<GameObject> ref(o);
  engine.SetTimeScale(0.5f);
  // Counted in real time, the delay would run out after about 30 frames, within the 40 run next.
  engine.Destroy(&o, 0.5f);
  Frames(40);  // 0.67 s of real time, 0.33 s of game time
  EXPECT_TRUE(ref) << "the delay counts game time, not real time";
  Frames(20);  // 0.5 s of game time
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
  GameObject& o = engine.CreateObject("o");
  Probe& p = Add(o, "p");
  Ref<Probe> ref(p);
  Frames(1);
  Journal().clear();
  engine.Destroy(&p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}))
      << "it steps out its last frame, then goes";
  // Checked because a list that still held the destroyed component would step it in a later frame.
  EXPECT_EQ(engine.SteppedCount(), (std::array<size_t, 3>{0, 0, 0})) << "no per-frame list keeps it";
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_NE(o.GetComponent<Transform>(), nullptr);
}

TEST_F(Lifecycle, ReferencesReadUnsetAfterASceneUnload) {
  GameObject& o = engine.CreateObject("o");
  Probe& p = Add(o, "p");
  std::vector<Ref<Probe>> list{Ref<Probe>(p), Ref<Probe>(p)};
  // No frame is run after this: an unload destroys the scene's objects at once, unlike Destroy.
  engine.UnloadScene();
  for (auto& r : list)
    EXPECT_FALSE(r);
  // A new object in the same slot does not revive the old reference.
  GameObject& again = engine.CreateObject("again");
  Add(again, "q");
  for (auto& r : list)
    EXPECT_FALSE(r);
}

TEST_F(Lifecycle, PersistentObjectsSurviveUnload) {
  GameObject& keep = engine.CreateObject("keep");
  Ref<GameObject> ref(keep);
  engine.DontDestroyOnLoad(keep);
  engine.CreateObject("drop");
  engine.UnloadScene();
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine.FindRootByName("drop"), nullptr);
  EXPECT_EQ(engine.FindRootByName("keep"), &keep);
}

TEST_F(Lifecycle, ARootKeepsItsListThroughParentsAndDestructionWhicheverListItIsIn) {
  GameObject& keep = engine.CreateObject("keep");
  engine.DontDestroyOnLoad(keep);
  engine.DontDestroyOnLoad(keep);  // said twice: still listed once
  GameObject& holder = engine.CreateObject("holder");
  GameObject& moved = engine.CreateObject("moved");
  engine.DontDestroyOnLoad(moved);
  // Under a scene object, then a root again: it is a scene root now, no longer kept.
  moved.SetParent(&holder);
  moved.SetParent(nullptr);
  ASSERT_EQ(engine.persistentRoots().size(), 1u);
  EXPECT_EQ(engine.persistentRoots()[0].get(), &keep);
  Ref<GameObject> movedRef(moved);
  // Many roots destroyed in the order they came, with the kept one among them.
  std::vector<Ref<GameObject>> many;
  for (int i = 0; i < 50; ++i)
    many.emplace_back(engine.CreateObject("many"));
  // All 50 are only marked here and leave the root list together in the next frame, which must not
  // disturb the roots that stay.
  for (auto& r : many)
    engine.Destroy(r.get());
  Frames(1);
  // The kept root is not in this count, as it stands in the persistent list instead.
  EXPECT_EQ(engine.roots().size(), 2u) << "holder and moved";
  engine.UnloadScene();
  // The unload took moved along, which confirms that its earlier persistence was lost and not
  // merely unlisted.
  EXPECT_FALSE(movedRef);
  ASSERT_EQ(engine.persistentRoots().size(), 1u);
  engine.Destroy(&keep);
  Frames(1);
  EXPECT_TRUE(engine.persistentRoots().empty());
  EXPECT_TRUE(engine.roots().empty());
}

TEST_F(Lifecycle, OnlyOverriddenPerFrameHooksStayScheduled) {
  // Five components with nothing to step, so that a schedule that included them would show a count
  // of 6 instead of 1.
  for (int i = 0; i < 5; ++i)
    engine.CreateObject("q").AddComponent<Quiet>();
  GameObject& o = engine.CreateObject("p");
  Add(o, "p");
  Frames(3);
  auto j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.Update"), 3);
  // Probe steps every frame (Update) but has no physics or late step; Quiet has none at all.
  EXPECT_EQ(engine.SteppedCount(), (std::array<size_t, 3>{1, 0, 0}))
      << "per frame, physics step and late step: only what a class overrides stays scheduled";
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// Writes a stored setting every time it is asked, as a busy frame of the game might.
class Scorer : public Behaviour {
  QH_OBJECT(Scorer, Behaviour)
 public:
  int perFrame = 3;
  static void Describe(TypeBuilder<Scorer>&) {}

 protected:
  // Each pass reads the value back and raises it by one, so later passes in a frame must see the
  // earlier ones even before anything is written out.
  void Update() override {
    for (int i = 0; i < perFrame; ++i)
      engine().settings().SetInt("Score", engine().settings().GetInt("Score") + 1);
  }
};

TEST_F(Lifecycle, StoredSettingsAreWrittenAtMostOnceAFrame) {
  // The fixture does not register this class, so the test does it before adding one.
  RegisterType<Scorer>();
  Scorer& s = engine.CreateObject("scorer").AddComponent<Scorer>();
  Frames(4);
  // 4 frames of 3 increments give 12, while the write count below is 4, one for each frame rather
  // than one for each change.
  EXPECT_EQ(settings.GetInt("Score"), 12);
  EXPECT_EQ(settings.WriteCount(), 4u);
  // The component keeps updating but its loop no longer runs, so these frames change no setting.
  s.perFrame = 0;
  Frames(3);
  EXPECT_EQ(settings.WriteCount(), 4u) << "a frame that changed nothing writes nothing";
}

}  // namespace
}  // namespace qh::test
