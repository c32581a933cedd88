/*
 * Checks how dynamic bodies answer impulses, torque, drag, gravity, a moving kinematic neighbour
 * and the layer matrix. Parameterised tests compare the world with closed formulas, which follow
 * its update order: drag divides the velocity at each step, and gravity changes velocity before
 * position. The tests build their own world with one or two bodies, so nothing else disturbs the
 * numbers. A value read straight after a setter, before any Step, shows the immediate effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

constexpr float kDt = 1.0f / 50.0f;

// Rotates v by the unit quaternion q (v' = q v q*), written out independently of Bullet.
PVec3 Rotate(PQuat q, PVec3 v) {
  // Computes 2(u.v)u + (s^2 - |u|^2)v + 2s(u x v), with u the vector part and s = w. For a quarter
  // turn about +Y, u.y and s are both 0.7071, so for the X axis the first two terms vanish and the
  // cross product leaves (0, 0, -1). A q that is not of unit length would also scale the result.
  const PVec3 u{q.x, q.y, q.z};
  const float s = q.w;
  const float uv = u.x * v.x + u.y * v.y + u.z * v.z;
  const float uu = u.x * u.x + u.y * u.y + u.z * u.z;
  const PVec3 c{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  return {2 * uv * u.x + (s * s - uu) * v.x + 2 * s * c.x, 2 * uv * u.y + (s * s - uu) * v.y + 2 * s * c.y,
          2 * uv * u.z + (s * s - uu) * v.z + 2 * s * c.z};
}

struct ImpulseCase {
  const char* name;
  float mass;
  PVec3 impulse;
};

void PrintTo(const ImpulseCase& c, std::ostream* os) {
  *os << c.name << " (mass " << c.mass << ", impulse ";
  PrintTo(c.impulse, os);
  *os << ")";
}

class ImpulseTest : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(ImpulseTest, ChangesVelocityByImpulseOverMass) {
  const ImpulseCase& c = GetParam();
  PhysicsWorld world;
  BodyDesc d = Floating(BodyKind::Dynamic, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0, 10, 0));
  d.mass = c.mass;
  const BodyId body = MustCreate(world, d);
  ASSERT_TRUE(world.SetVelocity(body, {1, 0, 0}));
  ASSERT_TRUE(world.AddImpulse(body, c.impulse));
  // The body already moves at 1 along X, so the impulse must add to the velocity and not replace
  // it: 4 on 2 kg gives 1 + 2 = 3.
  const PVec3 expected{1 + c.impulse.x / c.mass, c.impulse.y / c.mass, c.impulse.z / c.mass};
  for (int step = 0; step < 2; ++step) {  // at once, and unchanged by a free step
    const PVec3 v = *world.GetVelocity(body);
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
    ASSERT_TRUE(world.Step(kDt));
  }
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{"OneKilogram", 1.0f, {4, 0, 0}},
                                           ImpulseCase{"TwoKilograms", 2.0f, {4, 0, -2}},
                                           ImpulseCase{"QuarterKilogram", 0.25f, {0, 1, 0.5f}}),
                         CaseName());

TEST(Dynamics, RelativeTorqueImpulseTurnsAboutTheBodysOwnAxis) {
  PhysicsWorld world;
  const float half = std::sqrt(0.5f);
  const PQuat yaw90{0, half, 0, half};  // a quarter turn about +Y
  BodyDesc d = Floating(BodyKind::Dynamic, ShapeDesc::Sphere(0.5f), {{0, 5, 0}, yaw90});
  d.mass = 2.0f;
  const BodyId body = MustCreate(world, d);
  ASSERT_TRUE(world.AddRelativeTorqueImpulse(body, {0.3f, 0, 0}));
  // Solid sphere: I = 2/5 m r^2 about every axis, so w = L / I along the body's X axis seen in the world.
  const float inertia = 0.4f * 2.0f * 0.25f;
  // The inertia is 0.2, so the speed is 0.3 / 0.2 = 1.5 rad/s. The turned X axis is world -Z,
  // hence the expected spin is (0, 0, -1.5).
  const PVec3 axis = Rotate(yaw90, {1, 0, 0});
  const PVec3 w = *world.GetAngularVelocity(body);
  EXPECT_NEAR(w.x, axis.x * 0.3f / inertia, 1e-4f);
  EXPECT_NEAR(w.y, axis.y * 0.3f / inertia, 1e-4f);
  EXPECT_NEAR(w.z, axis.z * 0.3f / inertia, 1e-4f);
  EXPECT_GT(std::fabs(w.z), 0.5f) << "a world-frame torque would have spun it about X";
}

struct DragCase {
  const char* name;
  float linearDrag;
  float angularDrag;
  float dt;
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name << " (linear " << c.linearDrag << ", angular " << c.angularDrag << ", dt " << c.dt << ")";
}

class DragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTest, VelocityDecaysAsOneOverOnePlusDragDt) {
  const DragCase& c = GetParam();
  PhysicsWorld world;
  BodyDesc d = Floating(BodyKind::Dynamic, ShapeDesc::Sphere(0.5f), At(0, 0, 0));
  d.linearDrag = c.linearDrag;
  d.angularDrag = c.angularDrag;
  const BodyId body = MustCreate(world, d);
  const float v0 = 12.0f;
  const float w0 = 3.0f;
  ASSERT_TRUE(world.SetVelocity(body, {v0, 0, 0}));
  ASSERT_TRUE(world.SetAngularVelocity(body, {0, w0, 0}));
  // Rounded, as 1 / dt in floats can fall just under the whole number and a plain cast would lose
  // a step.
  const int steps = static_cast<int>(std::lround(1.0f / c.dt));  // one second, short of any sleep
  for (int n = 1; n <= steps; ++n) {
    ASSERT_TRUE(world.Step(c.dt));
    // The decay is worked out afresh from the step number in double, so the expected value gathers
    // no rounding from step to step. Heavy divides by 1 + 4 * 0.02 = 1.08, taking 12 to 11.11
    // after one step.
    const double linear = v0 * std::pow(1.0 / (1.0 + c.linearDrag * c.dt), n);
    const double angular = w0 * std::pow(1.0 / (1.0 + c.angularDrag * c.dt), n);
    ASSERT_NEAR(world.GetVelocity(body)->x, linear, 1e-4 * v0) << "step " << n;
    ASSERT_NEAR(world.GetAngularVelocity(body)->y, angular, 1e-4 * w0) << "step " << n;
  }
}

// HeavyAtShortSteps repeats Heavy's drag because the result depends on dt: after one second the
// speed of 12 is down to about 0.23, against 0.26 at 1/50.
INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{"None", 0.0f, 0.0f, 1.0f / 50},
                                           DragCase{"Light", 0.5f, 0.05f, 1.0f / 50},
                                           DragCase{"Heavy", 4.0f, 2.0f, 1.0f / 50},
                                           DragCase{"HeavyAtShortSteps", 4.0f, 2.0f, 1.0f / 120}),
                         CaseName());

struct GravityCase {
  const char* name;
  bool useGravity;
  bool toggleAfterCreate;
};

void PrintTo(const GravityCase& c, std::ostream* os) {
  *os << c.name << " (gravity " << (c.useGravity ? "on" : "off")
      << (c.toggleAfterCreate ? ", set after the body is made)" : ", set at creation)");
}

class GravityTest : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GravityTest, FallsOnlyWithGravity) {
  const GravityCase& c = GetParam();
  PhysicsWorld world;
  BodyDesc d = Body(BodyKind::Dynamic, ShapeDesc::Sphere(0.5f), At(0, 100, 0));
  d.angularDrag = 0;
  // A toggled row is created with the opposite setting, so it passes only if SetUseGravity takes
  // effect.
  d.useGravity = c.toggleAfterCreate ? !c.useGravity : c.useGravity;
  const BodyId body = MustCreate(world, d);
  if (c.toggleAfterCreate) {
    ASSERT_TRUE(world.SetUseGravity(body, c.useGravity));
  }
  const int steps = 25;
  for (int i = 0; i < steps; ++i)
    ASSERT_TRUE(world.Step(kDt));
  // With gravity on, 25 steps give a velocity of -9.81 * 0.5 = -4.905 and a drop of 9.81 * 0.0004
  // * 325 = 1.275. The half g t squared of continuous motion would give 1.226, outside the 1e-3
  // tolerance.
  const float g = c.useGravity ? -9.81f : 0.0f;
  EXPECT_NEAR(world.GetVelocity(body)->y, g * kDt * steps, 1e-3f);
  // Velocity first, then position, each step: y = y0 + g dt^2 n(n+1)/2.
  EXPECT_NEAR(world.GetPose(body)->position.y, 100.0f + g * kDt * kDt * steps * (steps + 1) / 2.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Settings, GravityTest,
                         ::testing::Values(GravityCase{"On", true, false}, GravityCase{"Off", false, false},
                                           GravityCase{"TurnedOn", true, true},
                                           GravityCase{"TurnedOff", false, true}),
                         CaseName());

TEST(Dynamics, KinematicTurnedDynamicFallsAndBackHolds) {
  PhysicsWorld world;
  BodyDesc d = Body(BodyKind::Kinematic, ShapeDesc::Capsule(0.4f, 1.8f), At(0, 5, 0), "guard");
  d.userData = 9;
  const BodyId guard = MustCreate(world, d);
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(world.Step(kDt));
  EXPECT_FLOAT_EQ(world.GetPose(guard)->position.y, 5.0f) << "kinematic bodies ignore gravity";
  EXPECT_FALSE(world.AddImpulse(guard, {0, 1, 0})) << "impulses need a dynamic body";

  ASSERT_TRUE(world.SetKind(guard, BodyKind::Dynamic));
  EXPECT_EQ(*world.GetKind(guard), BodyKind::Dynamic);
  EXPECT_EQ(*world.GetUserData(guard), 9u);
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(world.Step(kDt));
  // Ten steps give about -1.96 m/s and a drop of 0.22, so both bounds leave some slack.
  const float fallen = world.GetPose(guard)->position.y;
  EXPECT_LT(fallen, 4.9f);
  EXPECT_LT(world.GetVelocity(guard)->y, -1.5f);

  // The guard is falling at this point, so the comparison below shows that its old velocity no
  // longer carries it.
  ASSERT_TRUE(world.SetKind(guard, BodyKind::Kinematic));
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(world.Step(kDt));
  EXPECT_FLOAT_EQ(world.GetPose(guard)->position.y, fallen);
}

TEST(Dynamics, MovingKinematicBodyPushesDynamicOnes) {
  PhysicsWorld world;
  const BodyId pusher =
      MustCreate(world, Body(BodyKind::Kinematic, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0, 0, 0), "pusher"));
  const BodyId crate = MustCreate(
      world, Floating(BodyKind::Dynamic, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(1.2f, 0, 0), "crate"));
  // SetPose comes before each step, so the step sees a move of 0.05 and gives the pusher a speed
  // of 0.05 / 0.02 = 2.5. Its face starts 0.2 short of the crate and meets it after about four
  // moves.
  for (int i = 1; i <= 30; ++i) {
    ASSERT_TRUE(world.SetPose(pusher, At(0.05f * static_cast<float>(i), 0, 0)));
    ASSERT_TRUE(world.Step(kDt));
  }
  EXPECT_NEAR(world.GetVelocity(pusher)->x, 0.05f / kDt, 1e-3f);
  // The pusher ends at 1.5, and two half extents put the crate's centre at 2.5 if they just touch;
  // 0.9 allows 0.1 of overlap.
  EXPECT_GT(world.GetPose(crate)->position.x, 1.5f + 0.9f) << "the crate should have been shoved ahead";
}

TEST(Dynamics, LayerMatrixLetsABodyFallThroughTheFloor) {
  PhysicsWorld world;
  BodyDesc floor = Body(BodyKind::Static, ShapeDesc::Box({5, 0.5f, 5}), At(0, -0.5f, 0), "floor");
  floor.layer = 4;
  MustCreate(world, floor);
  BodyDesc ball = Body(BodyKind::Dynamic, ShapeDesc::Sphere(0.25f), At(0, 1, 0), "ball");
  ball.layer = 6;
  const BodyId id = MustCreate(world, ball);
  // Set after both bodies exist, so the change must reach bodies already in the world.
  ASSERT_TRUE(world.SetLayersInteract(4, 6, false));
  EXPECT_FALSE(world.LayersInteract(6, 4)) << "the matrix is symmetric";
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(world.Step(kDt));
  // A ball held by the floor would rest at 0.25; one second of free fall takes it to about -4.
  EXPECT_LT(world.GetPose(id)->position.y, -2.0f);
}

}  // namespace
}  // namespace qh::physics
