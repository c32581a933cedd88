/*
 * Pins down the numeric edges of the rotation, vector and colour helpers: end points, clamping,
 * overshoot and rounding. The tests share no state and need no engine. Rotations are compared by
 * the angle between them, and float results mostly within a tolerance, while 8-bit colours are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace qh {
namespace {

float Deg(const Quat& a, const Quat& b) {
  return Quat::Angle(a, b);
}

TEST(Math, RotationBlendsGoTheShortWayAndHitTheirEnds) {
  // The two yaws are 90 degrees apart, so halfway is 10 + 45 = 55.
  Quat a = Quat::Euler({0, 10, 0}), b = Quat::Euler({0, 100, 0});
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
  // A step of 30 fits in the gap of 90 and is taken whole. The step of 200 below exceeds the gap
  // and must stop at b.
  Quat step = Quat::RotateTowards(a, b, 30);
  EXPECT_NEAR(Quat::Angle(a, step), 30, 0.05);
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(a, b, 200), b), 0, 1e-3) << "never past the target";
}

TEST(Math, VectorHelpers) {
  EXPECT_EQ(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vec3{3, 0, 0}));
  EXPECT_EQ(MoveTowards({0, 0, 0}, {1, 0, 0}, 3), (Vec3{1, 0, 0})) << "never past the target";
  EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 5}), 90, 1e-4);
  // The second vector has length 2, so this also holds Angle to direction alone.
  EXPECT_NEAR(Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-3);
  Vec3 start{0.1f, 0.2f, 0.3f}, end{7.7f, -3.3f, 1e-3f};
  // Adding the full difference back can miss `end` by a rounding error, which is why NearlyEqual
  // is used here and not ==.
  Vec3 reached = start + (end - start) * 1.f;
  EXPECT_TRUE(NearlyEqual(reached, end));
  EXPECT_FALSE(NearlyEqual(start, end));
}

TEST(Math, EightBitColoursRoundFromFloatsAndLerpInWholeSteps) {
  struct Case {
    Color in;
    Color32 want;
  } conversions[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{1, 1, 1, 1}, {255, 255, 255, 255}},
      {{0.5f, 0.25f, 0.002f, 0.998f}, {128, 64, 1, 254}},  // nearest step, halves away from zero
      {{-1, 2, 0, 1}, {0, 255, 0, 255}},                   // out of range clamps
  };
  // Worked through for the third row: 0.5 * 255 = 127.5 gives 128, 63.75 gives 64, 0.51 gives 1
  // and 254.49 gives 254.
  for (const Case& c : conversions) {
    Color32 got = ToColor32(c.in);
    EXPECT_EQ(got, c.want) << c.in.r << " " << c.in.g << " " << c.in.b << " " << c.in.a;
    EXPECT_EQ(ToColor32(ToColor(got)), got) << "a round trip through floats keeps every step";
  }

  const Color32 from{255, 255, 255, 0}, to{255, 255, 255, 255};
  EXPECT_EQ(Lerp(from, to, 0.f), from);
  EXPECT_EQ(Lerp(from, to, 1.f), to) << "the whole way lands on the target exactly";
  EXPECT_EQ(Lerp(from, to, 0.5f).a, 127) << "part steps are dropped";
  // Going down, the result 127.5 is cut to 127 as well. Cutting the change of -127.5 to -127
  // before adding it would give 128.
  EXPECT_EQ(Lerp(to, from, 0.5f).a, 127);
  EXPECT_EQ(Lerp(from, to, 7.f), to) << "t is clamped";
  EXPECT_EQ(Lerp(from, to, -1.f), from);

  Color tinted = Lerp(Color{1, 0.5f, 0, 0}, Color{1, 0.5f, 0, 1}, 0.25f);
  EXPECT_FLOAT_EQ(tinted.a, 0.25f);
  EXPECT_FLOAT_EQ(tinted.g, 0.5f) << "a colour lerp moves every channel on its own";
}

}  // namespace
}  // namespace qh
