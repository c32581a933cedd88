/*
 * Checks bodies built from several shapes: that they move as one rigid body about a shared centre
 * of mass, while rays, overlaps and triggers still tell the parts apart. Parts carry their own
 * userData, and the tests use those numbers to see which part a query or contact event met.
 * Several scenes share Dumbbell, whose two cubes are far enough apart for a ray, sphere or trigger
 * to meet one without the other. Contact events are read after the step that made them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

constexpr float kDt = 1.0f / 50.0f;

PartDesc Part(ShapeDesc shape, PVec3 at, uint64_t userData, PVec3 scale = {1, 1, 1}) {
  PartDesc p;
  p.shape = shape;
  p.scale = scale;
  p.local = {at, {}};
  p.userData = userData;
  return p;
}

// The box passed to Body only fills the single-shape field; once parts are set they are what
// collides. A dumbbell lying on the floor has its origin at 0.1, where that box would hold it at
// 0.5.
BodyDesc Parts(BodyKind kind, std::vector<PartDesc> parts, Pose pose, std::string name = "parts") {
  BodyDesc d = Body(kind, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), pose, std::move(name));
  d.parts = std::move(parts);
  return d;
}

// Two 0.2 m cubes a metre apart, the body origin between them.
std::vector<PartDesc> Dumbbell() {
  return {Part(ShapeDesc::Box({0.1f, 0.1f, 0.1f}), {-0.5f, 0, 0}, 11),
          Part(ShapeDesc::Box({0.1f, 0.1f, 0.1f}), {0.5f, 0, 0}, 12)};
}

// A failed ASSERT returns from this helper alone, so the calling test carries on to its own
// checks.
void Steps(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i)
    ASSERT_TRUE(world.Step(kDt)) << world.LastError();
}

TEST(CompoundBody, FallsAsOneAndRestsLevelOnBothParts) {
  PhysicsWorld world;
  MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({5, 0.5f, 5}), At(0, -0.5f, 0), "floor"));
  const BodyId body = MustCreate(world, Parts(BodyKind::Dynamic, Dumbbell(), At(0, 2, 0)));
  // Three seconds: the 1.9 m drop takes about 0.6 s, and the rest is for settling and falling
  // asleep.
  Steps(world, 150);
  const Pose pose = *world.GetPose(body);
  EXPECT_NEAR(pose.position.y, 0.1f, 0.02f) << "both cubes on the floor";
  EXPECT_NEAR(pose.position.x, 0.0f, 0.01f);
  // A quaternion and its negative are the same rotation, so the size of w is compared; 1 means no
  // turn.
  EXPECT_NEAR(std::fabs(pose.rotation.w), 1.0f, 1e-3f) << "level: neither end sank";
  EXPECT_FALSE(*world.IsAwake(body)) << "came to rest";
}

TEST(CompoundBody, TurnsAboutItsCentreOfMassWhileTheOriginStaysWhereItWasPut) {
  // A big cube and a small one: the centre of mass is far nearer the big one, so spinning the body without
  // gravity swings the origin (at the small cube) round that centre.
  PhysicsWorld world;
  std::vector<PartDesc> parts{Part(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {1, 0, 0}, 1),
                              Part(ShapeDesc::Box({0.05f, 0.05f, 0.05f}), {0, 0, 0}, 2)};
  BodyDesc d = Parts(BodyKind::Dynamic, parts, At(3, 4, 5));
  // Gravity and angular drag are off so that the centre of mass keeps its place and the spin its
  // rate.
  d.useGravity = false;
  d.angularDrag = 0;
  const BodyId body = MustCreate(world, d);
  const Pose start = *world.GetPose(body);
  EXPECT_NEAR(start.position.x, 3, 1e-5f);
  EXPECT_NEAR(start.position.y, 4, 1e-5f);
  EXPECT_NEAR(start.position.z, 5, 1e-5f);
  ASSERT_TRUE(world.SetAngularVelocity(body, {0, 3.14159f, 0}));
  Steps(world, 50);  // half a turn about the centre near x = 4
  const Pose pose = *world.GetPose(body);
  // The centre sits near 3 + 1 = 4, so after 50 steps of 1/50 s at pi radians a second the origin
  // has swung from x = 3 to 4 + 1 = 5.
  EXPECT_NEAR(pose.position.x, 5.0f, 0.05f) << "the origin went round the heavy end";
  EXPECT_NEAR(pose.position.z, 5.0f, 0.05f);
}

TEST(CompoundBody, RayCastsAndOverlapsReportThePartTheyMet) {
  PhysicsWorld world;
  const BodyId body = MustCreate(world, Parts(BodyKind::Static, Dumbbell(), At(0, 0, 0)));
  auto near = world.RaycastNearest({0.5f, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->body, body);
  EXPECT_EQ(near->userData, 12u);
  EXPECT_NEAR(near->point.y, 0.1f, 1e-3f);

  auto all = world.RaycastAll({-5, 0, 0}, {1, 0, 0}, 10);
  ASSERT_EQ(all.size(), 2u) << "one hit per part of the one body";
  EXPECT_EQ(all[0].userData, 11u);
  EXPECT_EQ(all[1].userData, 12u);

  // The sphere reaches down to y = 0.05, just inside the -X cube's top at 0.1, and stays well
  // clear of the other cube.
  auto hits = world.OverlapSphereHits({-0.5f, 0.3f, 0}, 0.25f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].userData, 11u);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.0f), std::vector<BodyId>{body}) << "bodies once each";
}

TEST(CompoundBody, EachPartEntersAndLeavesATriggerOnItsOwn) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({0.2f, 1, 1}), At(2, 0, 0)));
  BodyDesc d = Parts(BodyKind::Kinematic, Dumbbell(), At(0, 0, 0));
  const BodyId body = MustCreate(world, d);
  auto phasesOf = [&](uint64_t part) {
    std::vector<ContactPhase> out;
    for (const ContactEvent& e : EventsFor(world.Contacts(), trigger, body))
      if (e.otherUserData == part) out.push_back(e.phase);
    return out;
  };
  using P = ContactPhase;
  struct Step {
    float x;  // where the body goes; the trigger spans 1.8..2.2
    std::vector<P> first, second;
  };
  // The cubes are at x - 0.5 and x + 0.5 and reach 0.1 to either side. At 1.4 the leading one
  // covers 1.8 to 2.0; at 2.5 the trailing one is centred on 2.0 and the leading one has gone on
  // to 3.0.
  const std::vector<Step> steps{
      {1.4f, {}, {P::Enter}},         // only the leading cube reaches it
      {1.5f, {}, {P::Stay}},          //
      {2.5f, {P::Enter}, {P::Exit}},  // the trailing cube arrives as the leading one leaves
      {4.0f, {P::Exit}, {}},          // both gone
  };
  for (const Step& s : steps) {
    // One step per pose, so that the events read below belong to that pose alone.
    ASSERT_TRUE(world.SetPose(body, At(s.x, 0, 0)));
    Steps(world, 1);
    EXPECT_EQ(phasesOf(11), s.first) << "at x = " << s.x;
    EXPECT_EQ(phasesOf(12), s.second) << "at x = " << s.x;
  }
}

TEST(CompoundBody, ABoxOffsetFromItsBodyIsSeenInsideABoxTrigger) {
  // Bullet's box-against-box test inside a compound made no points for a pair the world keeps out of its
  // own contacts, so an offset box went through box triggers unseen.
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({1, 1, 1}), At(0, 0, 0)));
  // The offset of 3 cancels the body's place at z = -3, so the box lies at the trigger's centre
  // while the body's origin is outside it.
  const BodyId box = MustCreate(
      world, Body(BodyKind::Kinematic, ShapeDesc::Box({0.2f, 0.2f, 0.2f}, {0, 0, 3}), At(0, 0, -3)));
  Steps(world, 1);
  const auto events = EventsFor(world.Contacts(), trigger, box);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);
}

TEST(CompoundBody, ChangingThePartsKeepsPoseAndMotion) {
  PhysicsWorld world;
  BodyDesc d = Parts(BodyKind::Dynamic, Dumbbell(), At(0, 10, 0));
  d.useGravity = false;
  const BodyId body = MustCreate(world, d);
  ASSERT_TRUE(world.SetVelocity(body, {1, 0, 0}));
  std::vector<PartDesc> one = Dumbbell();
  // Dropping the +X cube shifts the centre of mass from 0 to -0.5. No step runs in this test, so
  // any change in pose or velocity would come from SetParts itself.
  one.pop_back();
  ASSERT_TRUE(world.SetParts(body, one)) << world.LastError();
  EXPECT_NEAR(world.GetPose(body)->position.x, 0, 1e-5f) << "the origin stays though the centre moved";
  EXPECT_NEAR(world.GetVelocity(body)->x, 1, 1e-4f);
  EXPECT_FALSE(world.RaycastNearest({0.5f, 15, 0}, {0, -1, 0}, 10)) << "the dropped part is gone";
  EXPECT_TRUE(world.RaycastNearest({-0.5f, 15, 0}, {0, -1, 0}, 10));
  ASSERT_TRUE(world.SetShape(body, ShapeDesc::Sphere(0.3f)));
  EXPECT_EQ(world.RaycastNearest({0, 15, 0}, {0, -1, 0}, 10)->userData, 0u) << "one shape again";
}

TEST(CompoundBody, RefusesWhatAPartsBodyCannotBeNamingTheBodyAndField) {
  PhysicsWorld world;
  // std::function lets lambdas with and without captures share one table; an attempt returns true
  // if the world accepted it.
  struct Case {
    const char* name;
    std::function<bool(PhysicsWorld&)> attempt;
    const char* says;
  };
  const BodyId body = MustCreate(world, Parts(BodyKind::Dynamic, Dumbbell(), At(0, 0, 0), "crate"));
  const std::vector<Case> cases{
      {"a trigger made of parts",
       [](PhysicsWorld& w) {
         BodyDesc d = Parts(BodyKind::Static, Dumbbell(), At(0, 0, 0), "crate");
         d.trigger = true;
         return !w.CreateBody(d).IsNone();
       },
       "cannot be a trigger"},
      {"a parts body turned trigger", [&](PhysicsWorld& w) { return w.SetTrigger(body, true); },
       "cannot be a trigger"},
      {"no parts", [&](PhysicsWorld& w) { return w.SetParts(body, {}); }, "parts is empty"},
      {"a flat part",
       [&](PhysicsWorld& w) {
         auto parts = Dumbbell();
         // Zero height. Part numbers in messages count from 0, so part 1 is the second cube.
         parts[1].scale = {1, 0, 1};
         return w.SetParts(body, parts);
       },
       "crate, part 1"},
      {"a part placed at infinity",
       [&](PhysicsWorld& w) {
         auto parts = Dumbbell();
         parts[0].local.position.x = INFINITY;
         return w.SetParts(body, parts);
       },
       "pose.position"},
      {"a sweep of parts",
       [&](PhysicsWorld& w) {
         return w.MoveCapsule(body, {1, 0, 0}, 0.01f).has_value();
       },
       "not one made of parts"},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT, so a failing row does not hide the ones after it. The message is
    // read before the next attempt can replace it.
    EXPECT_FALSE(c.attempt(world)) << c.name;
    EXPECT_NE(world.LastError().find(c.says), std::string::npos) << c.name << ": " << world.LastError();
  }
  EXPECT_EQ(world.RaycastAll({-5, 0, 0}, {1, 0, 0}, 10).size(), 2u) << "the refused changes left it whole";
}

}  // namespace
}  // namespace qh::physics
