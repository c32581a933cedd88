/*
 * Checks the rotation blends and the vector helpers against angles and points that are easy to
 * work out by hand. Rotations are compared by the angle between them and not by their components,
 * since two quaternions of opposite sign stand for the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace qh {
namespace {

float Deg(const Quat& a, const Quat& b) {
  return Quat::Angle(a, b);
}

TEST(Math, RotationBlendsGoTheShortWayAndHitTheirEnds) {
  Quat a = Quat::Euler({0, 10, 0}), b = Quat::Euler({0, 100, 0});
  // Both blends must pass the same checks; halfway from yaw 10 to 100 is 55.
  for (auto blend : {&Quat::Lerp, &Quat::Slerp}) {
    EXPECT_NEAR(Deg(blend(a, b, 0), a), 0, 1e-2);
    EXPECT_NEAR(Deg(blend(a, b, 1), b), 0, 1e-2);
    EXPECT_NEAR(Deg(blend(a, b, 0.5f), Quat::Euler({0, 55, 0})), 0, 0.5);
    EXPECT_NEAR(Deg(blend(a, b, 2), b), 0, 1e-2) << "t is clamped";
    // 350 to 10 degrees is 20 the short way, not 340 the long way.
    Quat mid = blend(Quat::Euler({0, 350, 0}), Quat::Euler({0, 10, 0}), 0.5f);
    EXPECT_NEAR(Deg(mid, Quat::Identity()), 0, 0.5);
  }
  EXPECT_NEAR(Quat::Angle(a, b), 90, 1e-2);
  Quat step = Quat::RotateTowards(a, b, 30);
  EXPECT_NEAR(Quat::Angle(a, step), 30, 0.05);
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(a, b, 200), b), 0, 1e-3) << "never past the target";
}

TEST(Math, VectorHelpers) {
  EXPECT_EQ(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
  EXPECT_EQ(MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vec3{1, 0, 0})) << "never past the target";
  EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 5}), 90, 1e-4);
  EXPECT_NEAR(Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-3);
  Vec3 start{0.1f, 0.2f, 0.3f}, end{7.7f, -3.3f, 1e-3f};
  // Subtracting and adding back can round, so reached may miss end by a last digit; NearlyEqual
  // has to forgive that.
  Vec3 reached = start + (end - start) * 1.f;
  EXPECT_TRUE(NearlyEqual(reached, end));
  EXPECT_FALSE(NearlyEqual(start, end));
}

}  // namespace
}  // namespace qh
