/*
 * Steps camera shakes through time in small fixed increments and checks the fade envelope, the
 * bounds and smoothness of the offsets, and how a set adds several shakes up. A table of moments
 * drives the envelope test, while the other tests build their own shakes, mostly with fixed seeds
 * so that each run repeats the same motion. Offsets are read after an Update, so loops advance
 * first and compare second. The summing test moves standalone shakes in step with the set and uses
 * them as the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "case_names.h"
#include "platform/tween/camera_shake.h"
#include "platform/tween/noise.h"

namespace qh::anim {
namespace {

float MaxAbs(Vec3 v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

struct EnvelopeCase {
  const char* name;
  float fadeIn;
  float fadeOut;
  float at;
  float amplitude;
  bool finished;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnvelopeCase.
void PrintTo(const EnvelopeCase& c, std::ostream* os) {
  *os << c.name << " (fade in " << c.fadeIn << ", out " << c.fadeOut << ", at " << c.at << "s)";
}

class ShakeEnvelope : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(ShakeEnvelope, RisesThenFalls) {
  const EnvelopeCase& c = GetParam();
  CameraShake shake(2.0f, 10.0f, c.fadeIn, c.fadeOut);
  // Small steps, the way a game drives it.
  const int steps = static_cast<int>(std::lround(c.at / 0.01f));
  // At 0.25 s this makes 25 updates; at 0 s it makes none and the freshly built shake is checked.
  // Rounding the count keeps a quotient just under 25 from losing a step.
  for (int i = 0; i < steps; ++i)
    shake.Update(0.01f);
  EXPECT_NEAR(shake.Amplitude(), c.amplitude, 1e-3f);
  EXPECT_EQ(shake.IsFinished(), c.finished);
}

// The fade out starts where the fade in ends: at 1.0 s, 0.5 s of the 1 s fall has passed, which
// leaves 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, ShakeEnvelope,
                         testing::Values(EnvelopeCase{"Start", 0.5f, 1.0f, 0.0f, 0.0f, false},
                                         EnvelopeCase{"HalfwayIn", 0.5f, 1.0f, 0.25f, 0.5f, false},
                                         EnvelopeCase{"Peak", 0.5f, 1.0f, 0.5f, 1.0f, false},
                                         EnvelopeCase{"HalfwayOut", 0.5f, 1.0f, 1.0f, 0.5f, false},
                                         EnvelopeCase{"Finished", 0.5f, 1.0f, 1.6f, 0.0f, true},
                                         EnvelopeCase{"NoFadeInStartsAtPeak", 0.0f, 1.0f, 0.0f, 1.0f, false},
                                         EnvelopeCase{"NoFadeInQuarterOut", 0.0f, 1.0f, 0.75f, 0.25f, false}),
                         qh::test::CaseName());

TEST(CameraShake, OffsetsStayWithinMagnitudeTimesAmplitude) {
  CameraShake shake(0.5f, 8.0f, 0.2f, 0.8f, 7);
  shake.SetInfluence({1, 1, 0}, {2, 2, 2});
  float largest = 0.0f;
  while (!shake.IsFinished()) {
    shake.Update(1.0f / 60.0f);
    // The bound shrinks with the envelope, so offsets must die away with it; the small term only
    // absorbs rounding.
    const float bound = 0.5f * shake.Amplitude() + 1e-6f;
    EXPECT_LE(MaxAbs(shake.PositionOffset()), bound);
    EXPECT_LE(MaxAbs(shake.RotationOffset()), 2.0f * bound);
    EXPECT_EQ(shake.PositionOffset().z, 0.0f) << "zero influence keeps that axis still";
    largest = std::max(largest, MaxAbs(shake.PositionOffset()));
  }
  EXPECT_GT(largest, 0.1f) << "the camera did actually shake";
  EXPECT_EQ(shake.PositionOffset(), Vec3{});
  EXPECT_EQ(shake.RotationOffset(), Vec3{});
}

TEST(CameraShake, WobblesSmoothlyAtARateSetByRoughness) {
  // Total distance travelled by the offset over the same second: rougher shakes wander further, and no single
  // frame jumps (white noise would).
  const auto travel = [](float roughness) {
    // With a 10 s fade out the amplitude only drops from 1 to about 0.9 during the measured
    // second, so roughness decides the distance.
    CameraShake shake(1.0f, roughness, 0.0f, 10.0f, 3);
    shake.Update(0.001f);
    Vec3 last = shake.PositionOffset();
    float total = 0.0f;
    float biggestStep = 0.0f;
    for (int i = 0; i < 1000; ++i) {
      shake.Update(0.001f);
      const float step = MaxAbs(shake.PositionOffset() - last);
      total += step;
      biggestStep = std::max(biggestStep, step);
      last = shake.PositionOffset();
    }
    EXPECT_LT(biggestStep, 0.2f) << "roughness " << roughness;  // white noise jumps by ~1
    return total;
  };
  EXPECT_GT(travel(20.0f), 3.0f * travel(2.0f));
}

TEST(CameraShake, NoiseIsDeterministicPerSeed) {
  EXPECT_EQ(GradientNoise1D(3.7f, 11), GradientNoise1D(3.7f, 11));
  EXPECT_NE(GradientNoise1D(3.7f, 11), GradientNoise1D(3.7f, 12));
  for (float x = -5.0f; x < 5.0f; x += 0.013f) {
    const float n = GradientNoise1D(x, 5);
    ASSERT_LE(std::abs(n), 1.0f) << x;
  }
}

TEST(ShakeSet, SumsRunningShakesAndDropsFinishedOnes) {
  // Shake a lasts 0.5 s and b 1 s. The set must run its own copies: sharing these objects would
  // advance them twice per pass, and b would be over before the count is read.
  CameraShake a(1.0f, 5.0f, 0.1f, 0.4f, 21);
  CameraShake b(0.3f, 15.0f, 0.0f, 1.0f, 22);
  ShakeSet set;
  set.Add(a);
  set.Add(b);
  for (int i = 0; i < 30; ++i) {
    a.Update(0.02f);
    b.Update(0.02f);
    set.Update(0.02f);
    const Vec3 sum = a.PositionOffset() + b.PositionOffset();
    EXPECT_FLOAT_EQ(set.PositionOffset().x, sum.x);
    EXPECT_FLOAT_EQ(set.RotationOffset().y, (a.RotationOffset() + b.RotationOffset()).y);
  }
  EXPECT_EQ(set.Count(), 1u) << "the 0.5 s shake is over after 0.6 s";
  for (int i = 0; i < 30; ++i)
    set.Update(0.02f);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_EQ(set.PositionOffset(), Vec3{});
}

TEST(ShakeSet, ShakeOnceGivesEachShakeItsOwnMotion) {
  ShakeSet one;
  one.ShakeOnce(1.0f, 10.0f, 0.0f, 1.0f);
  one.ShakeOnce(1.0f, 10.0f, 0.0f, 1.0f);
  CameraShake single(1.0f, 10.0f, 0.0f, 1.0f);
  one.Update(0.3f);
  single.Update(0.3f);
  // Identical motions would add up to exactly double the single shake.
  EXPECT_NE(one.PositionOffset(), single.PositionOffset() * 2.0f) << "two shakes moving in lockstep";
}

}  // namespace
}  // namespace qh::anim
