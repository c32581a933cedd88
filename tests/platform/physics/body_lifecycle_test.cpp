/*
 * Checks how the physics world accepts, refuses, disables and forgets bodies. Bad input is
 * reported through return values and LastError, so the tests read the result first and then the
 * message or the state that must have survived. A body is reached through its id, which stops
 * working once the body is removed, even if its slot is taken again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

// One way to break a valid description, with the field the refusal has to name.
struct BadDescCase {
  const char* name;
  std::function<void(BodyDesc&)> spoil;
  const char* field;  // must be named in the message
};

// Found by GoogleTest through argument lookup, so a failing case prints its name and field instead
// of raw bytes.
void PrintTo(const BadDescCase& c, std::ostream* os) {
  *os << c.name << " (names " << c.field << ")";
}

class BadBodyDescTest : public ::testing::TestWithParam<BadDescCase> {};

TEST_P(BadBodyDescTest, IsRefusedNamingBodyAndField) {
  PhysicsWorld world;
  // Valid as it stands, so the change made by spoil is the sole reason for a refusal.
  BodyDesc d = Body(BodyKind::Dynamic, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0, 0, 0), "crate_07");
  GetParam().spoil(d);
  const BodyId id = world.CreateBody(d);
  EXPECT_TRUE(id.IsNone());
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_NE(world.LastError().find("'crate_07'"), std::string::npos) << world.LastError();
  // A substring match: "shape.halfExtents.y" pins down the axis, while "pose.position" accepts a
  // message with or without one.
  EXPECT_NE(world.LastError().find(GetParam().field), std::string::npos) << world.LastError();
}

const float kNan = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Fields, BadBodyDescTest,
    ::testing::Values(
        BadDescCase{"NegativeRadius", [](BodyDesc& d) { d.shape = ShapeDesc::Sphere(-1); }, "shape.radius"},
        BadDescCase{"ZeroHalfExtent", [](BodyDesc& d) { d.shape.halfExtents.y = 0; }, "shape.halfExtents.y"},
        BadDescCase{"NanCapsuleHeight", [](BodyDesc& d) { d.shape = ShapeDesc::Capsule(0.5f, kNan); },
                    "shape.height"},
        BadDescCase{"ZeroScale", [](BodyDesc& d) { d.scale.z = 0; }, "scale.z"},
        BadDescCase{"NanPosition", [](BodyDesc& d) { d.pose.position.x = kNan; }, "pose.position"},
        BadDescCase{"ZeroQuaternion",
                    [](BodyDesc& d) {
                      // A quaternion of length zero cannot be normalised and describes no
                      // rotation.
                      d.pose.rotation = {0, 0, 0, 0};
                    },
                    "pose.rotation"},
        BadDescCase{"MasslessDynamic", [](BodyDesc& d) { d.mass = 0; }, "mass"},
        BadDescCase{"NegativeDrag", [](BodyDesc& d) { d.linearDrag = -0.1f; }, "linearDrag"},
        BadDescCase{"LayerOutOfRange", [](BodyDesc& d) { d.layer = 32; }, "layer"}),
    CaseName());

// Removes a body and creates another in the same slot. Both ids share an index but compare
// unequal, and that difference is what lets the world turn down the old one.
TEST(BodyLifecycle, StaleIdsAreRejectedEvenWhenTheSlotIsReused) {
  PhysicsWorld world;
  const BodyId first = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(1), At(0, 0, 0)));
  ASSERT_TRUE(world.RemoveBody(first));
  EXPECT_FALSE(world.RemoveBody(first));
  const BodyId second = MustCreate(world, Body(BodyKind::Dynamic, ShapeDesc::Sphere(1), At(0, 0, 0)));
  EXPECT_EQ(second.index, first.index);
  EXPECT_NE(second, first);
  EXPECT_FALSE(world.IsAlive(first));
  EXPECT_TRUE(world.IsAlive(second));
  EXPECT_FALSE(world.SetVelocity(first, {1, 0, 0}));
  EXPECT_FALSE(world.SetEnabled(first, false));
  EXPECT_FALSE(world.GetUserData(first).has_value());
  EXPECT_FALSE(world.IsAlive(BodyId{}));
  // An index far past the single slot in use must be answered with false, not looked up.
  EXPECT_FALSE(world.IsAlive(BodyId{99, 1}));
  // SetEnabled(first, false) above went to the shared slot's index. Had the world looked at the
  // index alone, this body would now be disabled.
  EXPECT_TRUE(*world.IsEnabled(second)) << "acting on the stale id must not have touched the new body";
  EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(BodyLifecycle, DisabledBodyIsOutOfTheWorldUntilEnabled) {
  PhysicsWorld world;
  const BodyId box = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({1, 1, 1}), At(0, 0, 5)));
  ASSERT_TRUE(world.SetEnabled(box, false));
  // The box spans z = 4 to 6, so this ray would hit it at 4 m if it were enabled.
  EXPECT_FALSE(world.RaycastNearest({0, 0, 0}, {0, 0, 1}, 10).has_value());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 5}, 0.5f).empty());
  // It can still be moved while disabled and comes back where it was put.
  ASSERT_TRUE(world.Teleport(box, At(0, 0, 3)));
  ASSERT_TRUE(world.SetEnabled(box, true));
  const auto hit = world.RaycastNearest({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit.has_value());
  // Moved to z = 3 with a half extent of 1, the box has its near face at 2. A distance of 4 would
  // mean the move was lost while disabled.
  EXPECT_NEAR(hit->distance, 2.0f, 0.01f);
}

// A refused setter returns false and leaves the body as it was, as the layer shows by still being
// 0 after the attempt to set 40.
TEST(BodyLifecycle, SettersRefuseBadValuesAndKeepTheOldOnes) {
  PhysicsWorld world;
  const BodyId ball = MustCreate(world, Body(BodyKind::Dynamic, ShapeDesc::Sphere(1), At(0, 0, 0), "ball"));
  EXPECT_FALSE(world.SetMass(ball, -2));
  EXPECT_NE(world.LastError().find("mass"), std::string::npos);
  EXPECT_FALSE(world.SetLayer(ball, 40));
  EXPECT_EQ(*world.GetLayer(ball), 0u);
  EXPECT_FALSE(world.SetShape(ball, ShapeDesc::Capsule(0.5f, -1)));
  EXPECT_FALSE(world.SetVelocity(ball, {INFINITY, 0, 0}));
  // Layers run from 0 to 31, so 32 is the first value out of range.
  EXPECT_FALSE(world.SetLayersInteract(0, 32, false));
  EXPECT_FALSE(world.Step(0));
  EXPECT_FALSE(world.Step(std::nanf("")));
  // A valid step still works after the refused zero and NaN ones, so a refusal does not leave the
  // world stuck.
  EXPECT_TRUE(world.Step(0.02f));
  EXPECT_FALSE(world.SetGravity({0, kNan, 0}));
}

}  // namespace
}  // namespace qh::physics
