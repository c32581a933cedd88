// A box's bounds settle many trigger pairs and rays without Bullet's exact tests. The world must answer as
// the exact tests would wherever that shortcut applies or nearly applies: inside a turned box, in the
// corners of its bounds that lie outside it, and across its faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

constexpr float kDt = 1.0f / 50.0f;

// A 2 m cube turned 45 degrees about Y: its bounds reach 1.414 m along X and Z, its faces only 1 m along
// the diagonals.
Pose Turned(float x, float y, float z) {
  const float s = std::sin(0.3926991f);  // half of 45 degrees
  return {{x, y, z}, {0, s, 0, std::cos(0.3926991f)}};
}

struct InsideCase {
  const char* name;
  PVec3 at;  // where a 0.1 m sphere sits
  bool touching;
};

void PrintTo(const InsideCase& c, std::ostream* os) {
  *os << c.name << " at ";
  PrintTo(c.at, os);
}

class TurnedBoxTrigger : public ::testing::TestWithParam<InsideCase> {};

TEST_P(TurnedBoxTrigger, ReportsWhatTouchesItNotWhatIsOnlyInItsBounds) {
  const InsideCase& c = GetParam();
  PhysicsWorld world;
  world.SetStaticPairs(false);
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({1, 1, 1}), Turned(0, 0, 0)));
  const BodyId ball =
      MustCreate(world, Floating(BodyKind::Kinematic, ShapeDesc::Sphere(0.1f), At(c.at.x, c.at.y, c.at.z)));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(world.Step(kDt));
    const std::vector<ContactEvent> events = EventsFor(world.Contacts(), trigger, ball);
    EXPECT_EQ(events.size(), c.touching ? 1u : 0u) << "step " << i << ": " << Describe(world.Contacts());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, TurnedBoxTrigger,
    ::testing::Values(InsideCase{"DeepInside", {0.2f, 0.3f, -0.1f}, true},
                      InsideCase{"InsideNearACorner", {1.1f, 0, 0}, true},
                      // In the bounds' corner, beyond the turned faces (which pass 1 m from the centre).
                      InsideCase{"InTheBoundsOutsideTheBox", {0.9f, 0, 0.9f}, false},
                      InsideCase{"AcrossAFace", {0.707f, 0, 0.707f}, true},
                      InsideCase{"AboveTheTop", {0, 1.2f, 0}, false}),
    CaseName());

TEST(BoxShortcuts, EveryPartOfABodyWhollyInsideABoxTriggerIsReported) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({3, 3, 3}), At(0, 0, 0)));
  BodyDesc d = Floating(BodyKind::Kinematic, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0.5f, 0, 0), "pair");
  for (uint64_t data : {11u, 12u}) {
    PartDesc p;
    p.shape = ShapeDesc::Box({0.1f, 0.1f, 0.1f});
    p.local = {{data == 11u ? -0.5f : 0.5f, 0, 0}, {}};
    p.userData = data;
    d.parts.push_back(p);
  }
  const BodyId body = MustCreate(world, d);
  ASSERT_TRUE(world.Step(kDt));
  std::vector<uint64_t> parts;
  for (const ContactEvent& e : EventsFor(world.Contacts(), trigger, body)) {
    EXPECT_EQ(e.phase, ContactPhase::Enter);
    parts.push_back(e.otherUserData);
  }
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(parts, (std::vector<uint64_t>{11, 12}));
}

TEST(BoxShortcuts, ARayStartingInsideATurnedBoxSeesPastItAndOneFromItsBoundsCornerHitsIt) {
  PhysicsWorld world;
  const BodyId room = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({1, 1, 1}), Turned(0, 0, 0)));
  const BodyId far =
      MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0.5f, 0, 6), "far"));
  const std::vector<RayHit> fromInside = world.RaycastAll({0.5f, 0, 0}, {0, 0, 1}, 10);
  ASSERT_EQ(fromInside.size(), 1u);
  EXPECT_EQ(fromInside[0].body, far);

  // (0.9, 0, 0.9) is inside the bounds, and inside the box's extents along the world's axes, but 0.27 m
  // outside the face it looks at.
  const std::optional<RayHit> fromCorner = world.RaycastNearest({0.9f, 0, 0.9f}, {-1, 0, -1}, 5);
  ASSERT_TRUE(fromCorner.has_value());
  EXPECT_EQ(fromCorner->body, room);
  EXPECT_NEAR(fromCorner->distance, std::sqrt(2.0f) * 0.9f - 1.0f, 0.01f);
  EXPECT_NEAR(fromCorner->normal.x, std::sqrt(0.5f), 1e-3f) << "the face looked at faces back along the ray";
  EXPECT_NEAR(fromCorner->normal.z, std::sqrt(0.5f), 1e-3f);
}

TEST(BoxShortcuts, ARayMeetsABoxOffsetFromItsBodyWhereTheBoxIs) {
  PhysicsWorld world;
  const BodyId shelf = MustCreate(
      world, Body(BodyKind::Static, ShapeDesc::Box({1, 1, 1}, {0, 0, 3}), Turned(0, 0, 0), "shelf"));
  // Turned 45 degrees about Y, the offset puts the box's centre at (2.12, 0, 2.12).
  const std::optional<RayHit> hit = world.RaycastNearest({2.12f, 0, -5}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, shelf);
  EXPECT_NEAR(hit->point.z, 2.12f - std::sqrt(2.0f), 0.01f) << "the turned box's near corner";
  EXPECT_FALSE(world.RaycastNearest({0, 0, -5}, {0, 0, 1}, 10).has_value()) << "nothing at the body's origin";
}

TEST(BoxShortcuts, ARayFromInsideACapsuleOffsetFromItsBodySeesPastIt) {
  // The player's eye sits inside his own capsule, which stands on his feet.
  PhysicsWorld world;
  const BodyId player =
      MustCreate(world, Body(BodyKind::Kinematic, ShapeDesc::Capsule(0.3f, 1.8f, {0, 0.9f, 0}), At(0, 0, 0)));
  const BodyId wall =
      MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({2, 2, 0.1f}), At(0, 1, 2), "wall"));
  const std::vector<RayHit> hits = world.RaycastAll({0, 1.6f, 0}, {0, 0, 1}, 5);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, wall);
  // From outside, the same capsule is hit where its side is.
  const std::optional<RayHit> side = world.RaycastNearest({0, 1, -3}, {0, 0, 1}, 5);
  ASSERT_TRUE(side.has_value());
  EXPECT_EQ(side->body, player);
  EXPECT_NEAR(side->distance, 2.7f, 0.01f);
}

struct InsideStart {
  const char* name;
  ShapeDesc shape;  // at the origin
  PVec3 from, dir;
};

void PrintTo(const InsideStart& c, std::ostream* os) {
  *os << c.name;
}

class RayStartingInside : public ::testing::TestWithParam<InsideStart> {};

TEST_P(RayStartingInside, DoesNotHitTheShapeEvenHeadingInwards) {
  // Bullet's cast alone reported these at the very start (within a shape's rounded margin, heading in).
  const InsideStart& c = GetParam();
  PhysicsWorld world;
  const BodyId shape = MustCreate(world, Body(BodyKind::Static, c.shape, At(0, 0, 0), "shape"));
  const PVec3 beyond{c.from.x + 4 * c.dir.x, c.from.y + 4 * c.dir.y, c.from.z + 4 * c.dir.z};
  const BodyId far =
      MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.3f), At(beyond.x, beyond.y, beyond.z)));
  const std::vector<RayHit> hits = world.RaycastAll(c.from, c.dir, 10);
  ASSERT_EQ(hits.size(), 1u) << "the ray goes on";
  EXPECT_EQ(hits[0].body, far);
  EXPECT_NE(hits[0].body, shape);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayStartingInside,
    ::testing::Values(
        InsideStart{
            "CapsuleAboveItsAxisHeadingDown", ShapeDesc::Capsule(0.3f, 1.8f), {0, 0.75f, 0}, {0, -1, 0}},
        InsideStart{
            "CapsuleOffItsAxisHeadingAcross", ShapeDesc::Capsule(0.3f, 1.8f), {0.2f, 0, 0}, {-1, 0, 0}},
        InsideStart{"SphereNearItsSkinHeadingIn", ShapeDesc::Sphere(0.5f), {0, 0, 0.49f}, {0, 0, -1}},
        InsideStart{"BoxJustInsideAFaceHeadingIn", ShapeDesc::Box({1, 1, 1}), {0.98f, 0, 0}, {-1, 0, 0}}),
    CaseName());

}  // namespace
}  // namespace qh::physics
