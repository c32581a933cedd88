/*
 * Runs whole frames of an engine with colliders, Rigidbodies and probes in it, and checks what
 * scripts see of the physics: trigger calls, ray casts, transforms that follow bodies, and logged
 * errors. A test builds objects through the fixture's helpers, advances time with Frames or
 * RunFrame, then reads the probe's journal, a ray hit or the counts kept by PhysicsSystem. Changes
 * made to components or transforms are judged after further frames, because the physics world
 * takes them in when it steps. Journals are cumulative unless a test clears them, so an expected
 * count covers everything since the last clear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh::test {
namespace {

// Journals the trigger calls its object receives, with the other object's name.
class TriggerProbe : public Behaviour {
  QH_OBJECT(TriggerProbe, Behaviour)
 public:
  // Entries are built as plain strings at the moment of the call, so they can still be compared
  // after the other object has been switched off.
  std::vector<std::string> calls;
  static void Describe(TypeBuilder<TriggerProbe>&) {}

 protected:
  void OnTriggerEnter(Collider& c) override { calls.push_back("enter " + c.gameObject().name); }
  void OnTriggerStay(Collider& c) override { calls.push_back("stay " + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { calls.push_back("exit " + c.gameObject().name); }
};

// The constructor registers the probe type before a test body runs, so tests can add it without
// any setup of their own.
struct Colliders : EngineFixture {
  Colliders() { RegisterType<TriggerProbe>(); }

  // The size is the full extent, not half: the default volume at {0, 1, 0} covers y from 0 to 2
  // and z from -1 to 1. No Rigidbody is added, so a volume needs one on the other side before the
  // pair reports anything.
  GameObject& Volume(const std::string& name, Vec3 at, Vec3 size = {2, 2, 2}) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }
  // The kinematic Rigidbody makes the pair with a volume count, while leaving the player where the
  // test puts it. With a radius of 0.3, it touches a default volume centred at z = 0 while its own
  // |z| is at most 1 + 0.3 = 1.3, so z = 5 or -5 is well clear.
  GameObject& Player(Vec3 at) {
    GameObject& o = engine.CreateObject("player");
    o.tag = "Player";
    o.transform().SetPosition(at);
    auto& cap = o.AddComponent<CapsuleCollider>();
    cap.radius = 0.3f;
    cap.height = 1.8f;
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o;
  }
  // Matches whole entries, so "enter player" does not count an entry for an object whose name
  // merely starts with "player".
  static int Count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
  }
};

TEST_F(Colliders, TriggerEnterStayAndLeaveReachBothObjects) {
  GameObject& room = Volume("room", {0, 1, 0});
  auto& roomProbe = room.AddComponent<TriggerProbe>();
  GameObject& player = Player({0, 1, -5});
  auto& playerProbe = player.AddComponent<TriggerProbe>();
  Frames(3);
  EXPECT_TRUE(roomProbe.calls.empty());
  player.transform().SetPosition({0, 1, 0});
  Frames(3);  // 0.05 s: two or three physics steps
  EXPECT_EQ(Count(roomProbe.calls, "enter player"), 1);
  EXPECT_GE(Count(roomProbe.calls, "stay player"), 1);
  EXPECT_EQ(Count(playerProbe.calls, "enter room"), 1);
  // The journals are not cleared before leaving, so the final count of one enter also shows that
  // no second enter came in between.
  player.transform().SetPosition({0, 1, 5});
  Frames(3);
  EXPECT_EQ(Count(roomProbe.calls, "exit player"), 1);
  EXPECT_EQ(Count(playerProbe.calls, "exit room"), 1);
  EXPECT_EQ(Count(roomProbe.calls, "enter player"), 1);
}

TEST_F(Colliders, SwappingWhichSideIsTheTriggerKeepsThePairEntered) {
  GameObject& room = Volume("room", {0, 1, 0});
  auto& probe = room.AddComponent<TriggerProbe>();
  GameObject& player = Player({0, 1, 0});
  Frames(3);
  ASSERT_EQ(Count(probe.calls, "enter player"), 1);
  // Both flags change between two frames, so no physics step sees the pair without a trigger. A
  // step in that gap could end the contact and start a new one, and the enter count would no
  // longer stay at one.
  room.GetComponent<Collider>()->isTrigger = false;
  player.GetComponent<Collider>()->isTrigger = true;
  Frames(3);
  EXPECT_EQ(Count(probe.calls, "enter player"), 1) << "still the same overlap";
  EXPECT_GE(Count(probe.calls, "stay player"), 2);
  player.transform().SetPosition({0, 1, 5});
  Frames(3);
  EXPECT_EQ(Count(probe.calls, "exit player"), 1);
  player.transform().SetPosition({0, 1, 0});
  Frames(3);
  EXPECT_EQ(Count(probe.calls, "enter player"), 2) << "left once, so entered again";
}

TEST_F(Colliders, DisablingOrDeactivatingEndsContactsWithALeave) {
  struct Case {
    const char* name;
    // Ends the contact by switching something off, while both objects stay where they overlap. The
    // probe sits on the room, so the first case also checks that an object still hears the exit
    // when its own collider was the one disabled.
    std::function<void(GameObject& room, GameObject& player)> cut;
  };
  std::vector<Case> cases{
      {"room collider off",
       [](GameObject& r, GameObject&) { r.GetComponent<Collider>()->SetEnabled(false); }},
      {"player collider off",
       [](GameObject&, GameObject& p) { p.GetComponent<Collider>()->SetEnabled(false); }},
      {"player deactivated", [](GameObject&, GameObject& p) { p.SetActive(false); }},
  };
  for (auto& c : cases) {
    // Clears the objects of the previous case; a leftover room or player at the same spot would
    // add its own contacts to this case's journal.
    engine.UnloadScene();
    GameObject& room = Volume("room", {0, 1, 0});
    auto& probe = room.AddComponent<TriggerProbe>();
    GameObject& player = Player({0, 1, 0});
    Frames(3);
    ASSERT_EQ(Count(probe.calls, "enter player"), 1) << c.name;
    c.cut(room, player);
    Frames(3);
    EXPECT_EQ(Count(probe.calls, "exit player"), 1) << c.name;
    // Emptied after the exit was checked, so a stay found from here on can only have come after
    // the leave.
    probe.calls.clear();
    Frames(3);
    EXPECT_EQ(Count(probe.calls, "stay player"), 0) << c.name << ": no contact after the leave";
  }
}

TEST_F(Colliders, RayCastsHonourLayerMasksAndTriggers) {
  GameObject& near = Volume("near", {0, 0, 3}, {1, 1, 1});  // a trigger
  GameObject& wall = engine.CreateObject("wall");
  wall.transform().SetPosition({0, 0, 6});
  wall.layer = 13;
  wall.AddComponent<BoxCollider>();
  (void)near;
  engine.RunFrame(0.02);  // queries see the world of the last physics step: one brings the trigger flag in
  // The default mask and trigger setting include trigger volumes. The box at z = 3 is 1 deep, so
  // its front face is at 3 - 0.5 = 2.5.
  auto hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "near");
  EXPECT_NEAR(hit->distance, 2.5f, 0.05f);
  hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers,
                         QueryTriggerInteraction::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "wall");
  // The mask has one bit per layer. Neither object is on layer 5, so the ray passes both; bit 13
  // below picks out the wall even though the volume stands in front of it.
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 20, 1 << 5));
  hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 20, 1 << 13);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "wall");
  auto all = Physics::RaycastAll(engine, {0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);
  // A length of 2 ends half a metre short of the first face at 2.5.
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 2)) << "out of reach";
}

TEST_F(Colliders, AColliderMovedToAnotherParentIsFoundWhereItNowIs) {
  GameObject& shelf = engine.CreateObject("shelf");
  shelf.transform().SetPosition({0, 0, 10});
  GameObject& box = engine.CreateObject("box");
  // The box has no parent yet, so its local position is also its world position and its front face
  // lies at 2.5. Under the shelf the same local position gives z = 10 + 3 = 13, with the face at
  // 12.5. The box's own position is never set again, so the collider has to notice a move that
  // came from its parent.
  box.transform().SetLocalPosition({0, 0, 3});
  box.AddComponent<BoxCollider>();
  engine.RunFrame(0.02);
  auto hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 30);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.5f, 0.05f);
  box.SetParent(&shelf, /*worldPositionStays=*/false);  // same local pose, now 10 m further on
  engine.RunFrame(0.02);
  hit = Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 30);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 12.5f, 0.05f);
}

TEST_F(Colliders, ImpulseAndDragMoveTheObject) {
  GameObject& ball = engine.CreateObject("ball");
  ball.AddComponent<SphereCollider>();
  auto& rb = ball.AddComponent<Rigidbody>();
  // Without gravity the impulse and the drag are what change the velocity, which keeps the
  // expected numbers simple.
  rb.useGravity = false;
  rb.mass = 2;
  Frames(1);
  rb.AddForce({4, 0, 0}, ForceMode::Impulse);
  // Read before another frame runs: the impulse shows in the velocity at once, as 4 / 2 = 2.
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4) << "impulse / mass";
  engine.RunFrame(0.02);
  EXPECT_GT(ball.transform().position().x, 0.f) << "the object follows its body";
  rb.drag = 1;
  // Taken after the first moving step, so the fifty damped steps start from a measured speed. From
  // 2 the expected result is 2 * 0.3715, about 0.74.
  float before = rb.velocity().x;
  for (int i = 0; i < 50; ++i)
    engine.RunFrame(0.02);
  // v *= 1 / (1 + drag * dt) every step: fifty steps of 0.02 s.
  EXPECT_NEAR(rb.velocity().x, before * std::pow(1 / 1.02f, 50), 0.02);
}

TEST_F(Colliders, ARestingBodyLeavesItsObjectAloneUntilAScriptMovesIt) {
  GameObject& floor = engine.CreateObject("floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  // Centred at y = -0.5 and 1 thick, the floor has its top face at y = 0, so a crate of side 1
  // comes to rest with its centre at 0.5.
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  GameObject& crate = engine.CreateObject("crate");
  crate.transform().SetPosition({0, 1, 0});
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  Frames(300, 0.02);  // lands, rests, falls asleep
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  ASSERT_FALSE(*physics.world().IsAwake(crate.GetComponent<Collider>()->body()));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  // Taken once the body is asleep. The version is compared instead of the position because writing
  // back an identical position would go unnoticed otherwise.
  const uint64_t version = crate.transform().version();
  Frames(10, 0.02);
  EXPECT_EQ(crate.transform().version(), version) << "an asleep body does not write its object back";

  crate.transform().SetPosition({0, 3, 0});
  // Ten frames of 0.02 s are 0.2 s of falling: under ordinary gravity about 0.2 m and 2 m/s,
  // enough to pass the limits of 2.9 and -1.
  Frames(10, 0.02);
  EXPECT_LT(crate.transform().position().y, 2.9f) << "moved by a script, it wakes and falls";
  EXPECT_LT(rb.velocity().y, -1.f);
  Frames(100, 0.02);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Colliders, AKinematicBodyTurnedDynamicFalls) {
  GameObject& body = engine.CreateObject("body");
  body.transform().SetPosition({0, 10, 0});
  body.AddComponent<CapsuleCollider>();
  auto& rb = body.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  Frames(30);
  EXPECT_FLOAT_EQ(body.transform().position().y, 10);
  rb.isKinematic = false;
  // Half a second of free fall is about 1.2 m, so the limit of 9 leaves little room: a body that
  // started falling noticeably late would fail here.
  Frames(30);
  EXPECT_LT(body.transform().position().y, 9);
}

}  // namespace
}  // namespace qh::test

namespace qh::test {
namespace {

// Covers both ways a size can be refused: when the body is first made, and when an existing body
// is given a new shape. Each bad size must log one error that names the object and the half extent
// at fault, and mending the size in between must allow a later bad one to be reported again.
TEST_F(Colliders, ABadShapeIsReportedOnceNotAtEveryStep) {
  GameObject& flat = engine.CreateObject("flat box");
  flat.SetActive(false);  // as a scene loads it: the size is read before the body is made
  auto& box = flat.AddComponent<BoxCollider>();
  box.size = {0, 1, 1};
  flat.SetActive(true);
  Frames(60);  // fifty physics steps
  ASSERT_EQ(log.ErrorCount(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("'flat box'"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("halfExtents.x"), std::string::npos) << log.Lines()[0].text;
  flat.transform().SetPosition({0, 3, 0});
  Frames(3);
  EXPECT_EQ(log.ErrorCount(), 1u) << "moving it does not make the size any better";

  box.size = {1, 1, 1};
  Frames(2);
  EXPECT_FALSE(box.body().IsNone()) << "a mended size is taken at the next step";
  box.size = {1, 0, 1};  // a body that exists is refused the new shape
  Frames(60);
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_NE(log.Lines().back().text.find("halfExtents.y"), std::string::npos) << log.Lines().back().text;
}

TEST_F(Colliders, SwitchingAColliderOnAgainKeepsItListedOnce) {
  // One collider the world refuses (it has no body between the switches) and one it takes.
  GameObject& flat = engine.CreateObject("flat box");
  flat.SetActive(false);
  flat.AddComponent<BoxCollider>().size = {1, 0, 1};
  flat.SetActive(true);
  GameObject& crate = engine.CreateObject("crate");
  crate.AddComponent<BoxCollider>();
  auto& rb = crate.AddComponent<Rigidbody>();
  Frames(2);
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  // Counted after the first frames, with the refused collider already reported, so the loop is
  // measured against a settled list.
  const size_t listed = physics.ColliderCount();
  for (int i = 0; i < 5; ++i) {
    // Each off and on pair happens with no frame between, through the collider, the whole object
    // and the Rigidbody in turn. A switch-on that added an entry without the switch-off having
    // removed one would make the count grow with every round.
    flat.GetComponent<Collider>()->SetEnabled(false);
    flat.GetComponent<Collider>()->SetEnabled(true);
    flat.SetActive(false);
    flat.SetActive(true);
    rb.SetEnabled(false);
    rb.SetEnabled(true);
    Frames(1);
  }
  EXPECT_EQ(physics.ColliderCount(), listed);
  EXPECT_EQ(log.ErrorCount(), 1u) << "the refused one is reported once, however often it is switched on";
}

TEST_F(Colliders, TwoCollidersWithoutABodyReportNothing) {
  // A trigger volume that touches a wall, a floor or another volume is not "entered" by it.
  GameObject& room = Volume("room", {0, 1, 0});
  auto& probe = room.AddComponent<TriggerProbe>();
  GameObject& wall = engine.CreateObject("wall");
  wall.AddComponent<BoxCollider>().size = {0.2f, 3, 3};
  Volume("other", {0.5f, 1, 0});
  Frames(5);
  EXPECT_TRUE(probe.calls.empty());
  // Nothing moves here: the wall has overlapped the room from the start, and the new Rigidbody
  // alone turns that overlap into an enter.
  wall.AddComponent<Rigidbody>().isKinematic = true;
  Frames(3);
  EXPECT_EQ(Count(probe.calls, "enter wall"), 1) << "a body on one side is enough";
}

TEST_F(Colliders, AVolumeTouchingAWallCountsWhileARigidbodyIsOnOrAboveTheWallSwitchedOnOrNot) {
  struct Case {
    const char* name;
    // Puts a switched-off Rigidbody on the wall or above it; returns it.
    std::function<Rigidbody&(Colliders&, GameObject& wall)> add;
  };
  const std::vector<Case> cases{
      {"added to the wall",
       [](Colliders&, GameObject& wall) -> Rigidbody& {
         auto& rb = wall.AddComponent<Rigidbody>();
         rb.SetEnabled(false);
         return rb;
       }},
      {"on a parent the wall is moved under",
       [](Colliders& f, GameObject& wall) -> Rigidbody& {
         GameObject& holder = f.engine.CreateObject("holder");
         holder.transform().SetPosition({30, 0, 0});
         auto& rb = holder.AddComponent<Rigidbody>();
         rb.SetEnabled(false);
         f.Frames(2);  // the wall is asked about while the Rigidbody is elsewhere
         // Passing true keeps the wall's world position, so it still overlaps the room although
         // its new parent stands at x = 30. Only the Rigidbody above it has changed.
         wall.SetParent(&holder, true);
         return rb;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    GameObject& room = Volume("room", {0, 1, 0});
    auto& probe = room.AddComponent<TriggerProbe>();
    GameObject& wall = engine.CreateObject("wall");
    wall.AddComponent<BoxCollider>().size = {0.2f, 3, 3};
    Frames(5);
    ASSERT_TRUE(probe.calls.empty());
    Rigidbody& rb = c.add(*this, wall);
    Frames(3);
    EXPECT_EQ(Count(probe.calls, "enter wall"), 1);
    EXPECT_GE(Count(probe.calls, "stay wall"), 1);
    // Destroys the component and leaves the wall in place. Two frames pass before the journal is
    // cleared, so calls made while the removal takes effect are not judged.
    engine.Destroy(&rb);
    Frames(2);
    probe.calls.clear();
    Frames(3);
    EXPECT_EQ(Count(probe.calls, "stay wall"), 0) << "without the Rigidbody the pair counts no more";
  }
}

TEST_F(Colliders, DestroyingManyTouchingCollidersInAnyOrderLeavesNoBodyBehind) {
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  // Later body counts are taken relative to this one, so bodies already in the world do not
  // matter.
  const size_t before = physics.world().BodyCount();
  std::vector<Ref<GameObject>> crates;
  for (int i = 0; i < 48; ++i) {
    GameObject& crate = engine.CreateObject("crate");
    // Lays the crates in a grid of 8 by 6, one unit apart; with sides of 1, neighbours meet face
    // to face. Every third crate gets a Rigidbody, so both kinds are destroyed while in contact.
    crate.transform().SetPosition({float(i % 8), 0.5f, float(i / 8)});
    crate.AddComponent<BoxCollider>();
    if (i % 3 == 0) crate.AddComponent<Rigidbody>();
    crates.emplace_back(crate);
  }
  Frames(2);
  // One body per collider, with or without a Rigidbody.
  ASSERT_EQ(physics.world().BodyCount(), before + crates.size());
  // The first half in the order they came, then every other one of the rest, then what is left: places at the
  // front, in the middle and at the back of every list are given up.
  for (size_t i = 0; i < crates.size() / 2; ++i)
    engine.Destroy(crates[i].get());
  Frames(1);
  EXPECT_EQ(physics.world().BodyCount(), before + crates.size() / 2);
  EXPECT_EQ(physics.ColliderCount(), crates.size() / 2);
  // Destroys 24, 26 and so on up to 46, leaving the odd ones from 25 to 47. The next loop checks
  // that each survivor still refers to a live body after its neighbours' places were given up,
  // before destroying it too.
  for (size_t i = crates.size() / 2; i < crates.size(); i += 2)
    engine.Destroy(crates[i].get());
  Frames(2);
  for (size_t i = crates.size() / 2 + 1; i < crates.size(); i += 2) {
    ASSERT_TRUE(crates[i]);
    EXPECT_TRUE(physics.world().IsAlive(crates[i]->GetComponent<Collider>()->body()));
    engine.Destroy(crates[i].get());
  }
  Frames(1);
  EXPECT_EQ(physics.world().BodyCount(), before);
  EXPECT_EQ(physics.ColliderCount(), 0u);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
}  // namespace qh::test
