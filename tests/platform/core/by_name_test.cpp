/*
 * Calls methods, sets fields and raises events by name, then checks the effects through the
 * receivers' own fields and a shared journal that records the order of calls. The names come from
 * the Describe functions of the small behaviours at the top, which the fixture registers before
 * each test, apart from LateReceiver, whose registration is itself under test. Failures show up as
 * returned text, a lower count of receivers or an entry in the engine's log, and the tests check
 * which of these applies. Objects destroyed through the engine go at the end of a frame, so those
 * tests run one frame before looking.
 */
#include <gtest/gtest.h>

#include "platform/core/by_name.h"
#include "platform/core/test_support.h"

namespace qh::test {
namespace {

enum class Side { Left, Right };

class Receiver : public Behaviour {
  QH_OBJECT(Receiver, Behaviour)
 public:
  int broke = 0;
  float last = 0;
  Side side = Side::Left;
  Ref<GameObject> target;
  // References to its own class, so that one test can set a list of component references by giving
  // it an object's id.
  std::vector<Ref<Receiver>> friends;
  Event onDone;
  void Broke() {
    ++broke;
    Journal().push_back("Broke");
  }
  void Set(float v) {
    last = v;
    // The cast drops the fraction, so 2.5 is journaled as "Set 2"; a test that cares about the
    // exact value reads last instead.
    Journal().push_back("Set " + std::to_string(static_cast<int>(v)));
  }
  void Pick(Side s) { side = s; }
  int Twice(int v) const { return v * 2; }
  // last is left out of the table, so it cannot be found by name and the tests read it directly.
  static void Describe(TypeBuilder<Receiver>& t) {
    t.Field("broke", &Receiver::broke)
        .Field("side", &Receiver::side)
        .Field("target", &Receiver::target)
        .Field("friends", &Receiver::friends)
        .Field("onDone", &Receiver::onDone)
        .Operation("Broke", &Receiver::Broke)
        .Operation("Set", &Receiver::Set)
        .Operation("Pick", &Receiver::Pick)
        .Operation("Twice", &Receiver::Twice);
  }
};

class Bystander : public Behaviour {
  QH_OBJECT(Bystander, Behaviour)
 public:
  // Registered but with no operations, so a message passes over it without counting it or failing.
  static void Describe(TypeBuilder<Bystander>&) {}
};

// Registered by its test only after a message was first sent to it.
class LateReceiver : public Behaviour {
  QH_OBJECT(LateReceiver, Behaviour)
 public:
  int pokes = 0;
  void Poke() { ++pokes; }
  static void Describe(TypeBuilder<LateReceiver>& t) { t.Operation("Poke", &LateReceiver::Poke); }
};

// Answers "Broke" by changing what its object holds: another receiver added, or the whole object gone.
class Meddler : public Behaviour {
  QH_OBJECT(Meddler, Behaviour)
 public:
  bool wreck = false;
  // The journal entry comes first because the wreck branch destroys this component along with its
  // object; no member may be touched after that call.
  void Broke() {
    Journal().push_back("Meddler");
    if (wreck)
      engine().DestroyTemplateNow(gameObject());
    else
      gameObject().AddComponent<Receiver>();
  }
  static void Describe(TypeBuilder<Meddler>& t) { t.Operation("Broke", &Meddler::Broke); }
};

struct ByName : EngineFixture {
  ByName() {
    // These names are what let the text "Right" become Side::Right in an argument, and what makes
    // "Up" an error.
    RegisterEnum<Side>("Side", {{"Left", 0}, {"Right", 1}});
    RegisterType<Receiver>();
    RegisterType<Bystander>();
    RegisterType<Meddler>();
  }
};

TEST_F(ByName, MessageReachesEveryReceiverAndNeedsNone) {
  GameObject& o = engine.CreateObject("o");
  Receiver& a = o.AddComponent<Receiver>();
  o.AddComponent<Bystander>();
  Receiver& b = o.AddComponent<Receiver>();
  // Three components were added but two answer: the Bystander between them has no such operation
  // and does not stop the message from reaching b.
  EXPECT_EQ(SendMessage(o, "Broke"), 2);
  EXPECT_EQ(a.broke + b.broke, 2);
  EXPECT_EQ(SendMessage(o, "Nobody"), 0) << "no receiver is not an error";
  EXPECT_EQ(SendMessage(o, "Set", Value(2.5f)), 2);
  EXPECT_FLOAT_EQ(a.last, 2.5f);
  EXPECT_EQ(SendMessage(o, "Broke", Value(1)), 2)
      << "a parameterless receiver takes a message with an argument";
}

// The first half changes the object by adding to it during a send, the second by destroying it;
// both need the sender to cope with a component list that changes under it.
TEST_F(ByName, AMessageGoesToTheReceiversTheObjectHadWhenItWasSent) {
  GameObject& o = engine.CreateObject("o");
  std::vector<Receiver*> receivers;
  for (int i = 0; i < 3; ++i)
    receivers.push_back(&o.AddComponent<Receiver>());
  o.AddComponent<Meddler>();
  for (int i = 0; i < 3; ++i)
    receivers.push_back(&o.AddComponent<Receiver>());
  // Three receivers, the meddler and three more make 7. The receiver that the meddler adds halfway
  // through is an eighth component with the operation, but it is not counted.
  EXPECT_EQ(SendMessage(o, "Broke"), 7) << "more receivers than the usual few";
  for (Receiver* r : receivers)
    EXPECT_EQ(r->broke, 1);
  // A new component goes to the end of the list, so the last one is the meddler's addition; the
  // cast gives null if it is of another class.
  auto* added = dynamic_cast<Receiver*>(o.components().back().get());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->broke, 0) << "the receiver added while the message went round missed it";
  // The 7 from before plus the one added then. The meddler adds yet another during this send,
  // which again misses it.
  EXPECT_EQ(SendMessage(o, "Broke"), 8);

  // A receiver that takes its whole object with it: those after it are gone, and nothing is called on them.
  GameObject& doomed = engine.CreateTemplate("doomed");
  Receiver& first = doomed.AddComponent<Receiver>();
  doomed.AddComponent<Meddler>().wreck = true;
  // Weak references are taken before the send because the plain references to these components
  // dangle once the object is gone.
  Ref<Receiver> after(doomed.AddComponent<Receiver>());
  Ref<Receiver> kept(first);
  Journal().clear();
  // The first receiver and the meddler ran, so they count even though neither exists when the send
  // returns; the third was never reached.
  EXPECT_EQ(SendMessage(doomed, "Broke"), 2);
  EXPECT_FALSE(after);
  EXPECT_FALSE(kept);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Broke", "Meddler"}));
}

TEST_F(ByName, MessageNamesKeepTheirIdsAndTextsAsMoreAreMade) {
  // Enough names to make the table of names grow several times over.
  std::vector<std::pair<std::string, uint32_t>> made;
  for (int i = 0; i < 300; ++i) {
    std::string name = "Growth" + std::to_string(i);
    // The id is noted while the table is still small and compared once all 300 names exist, so
    // entries renumbered or lost during growth would show.
    made.emplace_back(name, MessageName(name).id());
  }
  for (const auto& [name, id] : made) {
    EXPECT_EQ(MessageName(name).id(), id) << name;
    EXPECT_EQ(MessageName(name).text(), name);
  }
  // One name is a prefix of the other, so they differ only if names are compared over their full
  // length.
  EXPECT_NE(MessageName("Growth1").id(), MessageName("Growth10").id());
  EXPECT_EQ(MessageName("").text(), "");
}

TEST_F(ByName, CallsConvertArgumentsAndSayWhyTheyFail) {
  Receiver& r = engine.CreateObject("o").AddComponent<Receiver>();
  // The argument is text while Pick takes a Side; the call looks the enumerator up by name.
  std::vector<Value> right{Value("Right")};
  EXPECT_TRUE(CallOperation(r, "Pick", right).ok());
  EXPECT_EQ(r.side, Side::Right);
  std::vector<Value> three{Value(3)};
  CallResult twice = CallOperation(r, "Twice", three);
  // Stops here on failure, since the value means something only when the call succeeded: 3 goes in
  // and 6 comes back.
  ASSERT_TRUE(twice.ok());
  EXPECT_EQ(twice.value.as<int>(), 6);

  struct Case {
    const char* op;
    std::vector<Value> args;
    const char* why;
  };
  // Each row fails for a different reason: an unknown operation, too few arguments, an unknown
  // enumerator and text where a number is needed. The last column is a fragment searched for in
  // the message, so the wording around it may change.
  for (const Case& c : std::vector<Case>{{"Missing", {}, "has no operation Missing"},
                                         {"Set", {}, "does not take 0"},
                                         {"Pick", {Value("Up")}, "no enumerator \"Up\""},
                                         {"Set", {Value("x")}, "expected float"}}) {
    CallResult res = CallOperation(r, c.op, c.args);
    EXPECT_FALSE(res.ok()) << c.op;
    EXPECT_NE(res.error.find(c.why), std::string::npos) << res.error;
  }
}

TEST_F(ByName, ReferenceFieldsCoerceAndReadUnsetOnceGone) {
  GameObject& a = engine.CreateObject("a");
  Receiver& r = a.AddComponent<Receiver>();
  GameObject& b = engine.CreateObject("b");
  Receiver& other = b.AddComponent<Receiver>();
  const FieldInfo* target = r.type().FindField("target");
  const FieldInfo* friends = r.type().FindField("friends");
  // A component given where an object is wanted means its object, and the other way round.
  EXPECT_EQ(target->set(static_cast<Object*>(&r), Value(RefValue{other.id()})), "");
  EXPECT_EQ(r.target.get(), &b);
  // The other direction: b's id in a list of Receiver references resolves to the Receiver that b
  // carries.
  EXPECT_EQ(friends->set(static_cast<Object*>(&r), Value(ValueList{Value(RefValue{b.id()})})), "");
  ASSERT_EQ(r.friends.size(), 1u);
  EXPECT_EQ(r.friends[0].get(), &other);
  // The id is copied now because other is destroyed with b and cannot be asked for it later.
  ObjectId gone = other.id();
  engine.Destroy(&b);
  Frames(1);
  EXPECT_FALSE(r.target);
  EXPECT_FALSE(r.friends[0]);
  EXPECT_NE(target->set(static_cast<Object*>(&r), Value(RefValue{gone})), "")
      << "a reference to nothing is refused";
}

TEST_F(ByName, EventListenersCallInOrderAndSwitchOffByIndex) {
  GameObject& o = engine.CreateObject("o");
  Receiver& src = o.AddComponent<Receiver>();
  Receiver& dst = engine.CreateObject("d").AddComponent<Receiver>();
  EXPECT_EQ(src.onDone.AddListener(&dst, "Broke"), "");
  // Bound to the object rather than to a component, with a stored argument: raising the event
  // without a value still passes 4.
  EXPECT_EQ(src.onDone.AddListener(&dst.gameObject(), "Set", {Value(4.f)}), "");
  EXPECT_NE(src.onDone.AddListener(&dst, "Set", {Value("four")}), "") << "arguments are checked when bound";
  EXPECT_NE(src.onDone.AddListener(&dst, "Nope"), "");
  src.onDone.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Broke", "Set 4"}));
  // Indices follow the order of adding, so 0 is the "Broke" listener; the journal is not cleared,
  // and the next raise adds just "Set 4".
  src.onDone.SetListenerEnabled(0, false);
  src.onDone.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Broke", "Set 4", "Set 4"}));
  engine.Destroy(&dst.gameObject());
  Frames(1);
  Journal().clear();
  src.onDone.Invoke();  // a listener whose target is gone is skipped
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(log.ErrorCount(), 0u) << "a target gone is not a fault";
}

TEST_F(ByName, ACallThatFailsIsSaidAndNotCountedAsReceived) {
  Receiver& src = engine.CreateObject("button").AddComponent<Receiver>();
  Receiver& dst = engine.CreateObject("lamp").AddComponent<Receiver>();
  // Bound to take the event's own argument, then raised without one, as a button press is.
  ASSERT_EQ(src.onDone.AddListener(&dst, "Set"), "");
  src.onDone.Invoke();
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines().back().text.find("Receiver.Set on \"lamp\""), std::string::npos)
      << log.Lines().back().text;
  const Value word("four");
  // Now there is an argument, but text does not convert to float, so this raise adds a second
  // error and Set still does not run.
  src.onDone.Invoke(&word);
  EXPECT_EQ(log.ErrorCount(), 2u) << "an argument of the wrong kind";
  EXPECT_TRUE(Journal().empty());

  EXPECT_EQ(SendMessage(dst.gameObject(), "Set", Value("four")), 0) << "the call failed: nobody received it";
  EXPECT_EQ(log.ErrorCount(), 3u);
  EXPECT_EQ(SendMessage(dst.gameObject(), "Set", Value(2.f)), 1);
  EXPECT_EQ(Journal(), std::vector<std::string>{"Set 2"});
}

TEST_F(ByName, ACopiedEventKeepsItsListenersInPlaceWhenOneTargetIsGone) {
  GameObject& tmpl = engine.CreateTemplate("bell");
  Receiver& src = tmpl.AddComponent<Receiver>();
  Receiver& gone = engine.CreateObject("gone").AddComponent<Receiver>();
  Receiver& alive = engine.CreateObject("alive").AddComponent<Receiver>();
  ASSERT_EQ(src.onDone.AddListener(&gone, "Broke"), "");
  ASSERT_EQ(src.onDone.AddListener(&alive, "Broke"), "");
  // Switched off in the template so that the copy must carry over both the listener and its state.
  src.onDone.SetListenerEnabled(1, false);
  engine.Destroy(&gone.gameObject());
  Frames(1);
  Receiver* copy = engine.Instantiate(tmpl).GetComponent<Receiver>();
  // If the dead listener at 0 were dropped in copying, alive would slide from 1 to 0 and the index
  // calls below would hit the wrong entry.
  ASSERT_EQ(copy->onDone.size(), 2u) << "indices stay as the scene set them";
  EXPECT_FALSE(copy->onDone.ListenerEnabled(1));
  copy->onDone.SetListenerEnabled(1, true);
  copy->onDone.Invoke();
  EXPECT_EQ(alive.broke, 1);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(ByName, SpawnedCopiesKeepFieldsAndPointInsideThemselves) {
  GameObject& tmpl = engine.CreateTemplate("crate");
  GameObject& child = engine.CreateObject("lid", &tmpl);
  Receiver& r = tmpl.AddComponent<Receiver>();
  r.broke = 7;
  // Points at the template's own child; in a copy this must become the copy's child, not stay on
  // the template's.
  r.target = Ref<GameObject>(child);
  EXPECT_EQ(engine.FindObjectOfType<Receiver>(true), nullptr) << "templates are not part of the scene";
  GameObject& copy = engine.Instantiate(tmpl, Vec3{1, 2, 3}, Quat::Identity());
  Receiver* rc = copy.GetComponent<Receiver>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->broke, 7);
  ASSERT_EQ(copy.children().size(), 1u);
  EXPECT_EQ(rc->target.get(), copy.children()[0].get());
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
  // The template holds a Receiver too, yet the search finds the copy, which is the one in the
  // scene.
  EXPECT_EQ(engine.FindObjectOfType<Receiver>(), rc);
}

TEST_F(ByName, EulerAnglesReadBackAsSetAndAgreeWithTheRotation) {
  GameObject& o = engine.CreateObject("o");
  // 370 must read back as 370, so the angles are kept as set and not worked out from the rotation,
  // which cannot tell 370 from 10. A pitch of 89 comes close to 90, where yaw and roll merge.
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{-45, 370, 0}, Vec3{0, 90, 0}, Vec3{89, 10, 5}}) {
    o.transform().SetLocalEulerAngles(e);
    EXPECT_EQ(o.transform().localEulerAngles(), e);
    Quat q = o.transform().localRotation();
    Vec3 back = q.ToEuler();
    Quat again = Quat::Euler(back);
    // The recovered angles may differ from those set and still mean the same rotation, so
    // directions are compared. Forward alone would miss a roll around it, hence up as well.
    Vec3 f1 = q * Vec3::forward(), f2 = again * Vec3::forward();
    Vec3 u1 = q * Vec3::up(), u2 = again * Vec3::up();
    EXPECT_NEAR(Distance(f1, f2), 0, 1e-4);
    EXPECT_NEAR(Distance(u1, u2), 0, 1e-4);
  }
  o.transform().SetLocalEulerAngles({0, 90, 0});
  Vec3 fwd = o.transform().forward();
  EXPECT_NEAR(fwd.x, 1, 1e-5) << "yaw 90 turns forward to +x";
  GameObject& child = engine.CreateObject("c", &o);
  child.transform().SetLocalPosition({0, 0, 2});
  // The parent's yaw of 90 carries the local offset (0, 0, 2) to (2, 0, 0) in the world.
  EXPECT_NEAR(child.transform().position().x, 2, 1e-5);
  o.transform().SetLocalPosition({0, 0, 0});
  child.transform().LookAt({2, 0, 5});  // the child stands at (2, 0, 0): straight ahead along +z
  EXPECT_NEAR(child.transform().forward().z, 1, 1e-4);
}

TEST_F(ByName, AResolvedMessageReachesAClassRegisteredAfterItsFirstSendAndIsTheSameMessageAsItsName) {
  // The type registry outlives a single test, so when tests are repeated in one process the
  // unregistered state can no longer be seen.
  if (TypeRegistry::Get().Find("LateReceiver"))
    GTEST_SKIP() << "registered by an earlier run in this process";
  GameObject& o = engine.CreateObject("o");
  LateReceiver& r = o.AddComponent<LateReceiver>();
  // Resolved once and used on both sides of the registration, so a remembered "no such operation"
  // would make the second send return 0.
  const MessageName poke("Poke");
  EXPECT_EQ(SendMessage(o, poke), 0) << "not registered yet: the class has no operations";
  RegisterType<LateReceiver>();
  EXPECT_EQ(SendMessage(o, poke), 1) << "what the class answered before its registration is looked up again";
  EXPECT_EQ(SendMessage(o, "Poke"), 1);
  EXPECT_EQ(r.pokes, 2);
}

}  // namespace
}  // namespace qh::test
