#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "platform/tween/ease.h"

namespace qh::anim {

// An ease in GoogleTest's messages by its name (a member of the ease's own namespace, where GoogleTest looks;
// internal, as only this file's cases print one).
static void PrintTo(Ease ease, std::ostream* os) {
  *os << EaseName(ease);
}

namespace {

class EveryEase : public testing::TestWithParam<Ease> {};

// The comparisons are exact on purpose: an animation that has run its time must rest on its end
// value without a rounding error. Inputs outside 0..1 behave like the nearer end.
TEST_P(EveryEase, LandsExactlyOnEndpointsAndClamps) {
  const Ease ease = GetParam();
  EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
  EXPECT_EQ(Evaluate(ease, -3.0f), 0.0f);
  EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f);
}

TEST_P(EveryEase, FormulaApproachesTheEndpointsContinuously) {
  // The endpoints are pinned, so check the curve itself heads there: a wrong formula jumps at the ends.
  const Ease ease = GetParam();
  // (Circ has an infinite slope at one end, hence the very small step.)
  EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f) << EaseName(ease);
  // InCirc is the tight case here: it gives about 1 - sqrt(2 * 0.00001) = 0.9955, which is within
  // 0.01. A distance of 0.0001 from the end would already miss by 0.014.
  EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f) << EaseName(ease);
}

TEST_P(EveryEase, NameRoundTrips) {
  const Ease ease = GetParam();
  // ParseEase returns an optional, and an empty one never equals an Ease, so a name it does not
  // know fails here too.
  EXPECT_EQ(ParseEase(EaseName(ease)), ease);
}

// AllEases() is called twice, so both calls must refer to the same lasting storage. A container
// returned by value would give iterators into two different temporaries.
INSTANTIATE_TEST_SUITE_P(All, EveryEase, testing::ValuesIn(AllEases().begin(), AllEases().end()),
                         [](const testing::TestParamInfo<Ease>& p) {
                           // The ease name doubles as the test name, which requires unique names
                           // made of letters, digits and underscores.
                           return std::string(EaseName(p.param));
                         });

struct KnownValue {
  Ease ease;
  float t;
  float expected;
};

void PrintTo(const KnownValue& k, std::ostream* os) {
  *os << EaseName(k.ease) << "(" << k.t << ") = " << k.expected;
}

class EaseKnownValue : public testing::TestWithParam<KnownValue> {};

// For example, InOutQuad is 2t² in its first half, so 0.25 gives 0.125, and 1 - 2(1 - t)² in its
// second, so 0.75 gives 0.875. The Back and Elastic rows include values below 0 and above 1: only
// the input is clamped, and clamping the result would remove the overshoot.
TEST_P(EaseKnownValue, MatchesPennersCurve) {
  const KnownValue& k = GetParam();
  EXPECT_NEAR(Evaluate(k.ease, k.t), k.expected, 1e-5f) << EaseName(k.ease) << " at " << k.t;
}

// Values worked out by hand from the textbook formulas.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseKnownValue,
    testing::Values(KnownValue{Ease::Linear, 0.3f, 0.3f}, KnownValue{Ease::InQuad, 0.5f, 0.25f},
                    KnownValue{Ease::OutQuad, 0.5f, 0.75f}, KnownValue{Ease::InOutQuad, 0.25f, 0.125f},
                    KnownValue{Ease::InOutQuad, 0.75f, 0.875f}, KnownValue{Ease::InCubic, 0.5f, 0.125f},
                    KnownValue{Ease::OutCubic, 0.5f, 0.875f}, KnownValue{Ease::InOutCubic, 0.25f, 0.0625f},
                    KnownValue{Ease::InQuart, 0.5f, 0.0625f}, KnownValue{Ease::OutQuart, 0.5f, 0.9375f},
                    KnownValue{Ease::InOutQuart, 0.25f, 0.03125f}, KnownValue{Ease::InQuint, 0.5f, 0.03125f},
                    KnownValue{Ease::InOutQuint, 0.75f, 0.984375f},
                    KnownValue{Ease::InSine, 0.5f, 0.29289322f}, KnownValue{Ease::OutSine, 0.5f, 0.70710678f},
                    KnownValue{Ease::InOutSine, 0.5f, 0.5f}, KnownValue{Ease::InExpo, 0.5f, 0.03125f},
                    KnownValue{Ease::OutExpo, 0.5f, 0.96875f}, KnownValue{Ease::OutCirc, 0.5f, 0.8660254f},
                    KnownValue{Ease::InBack, 0.5f, -0.0876975f}, KnownValue{Ease::OutBack, 0.5f, 1.0876975f},
                    KnownValue{Ease::OutBounce, 0.5f, 0.765625f}, KnownValue{Ease::InBounce, 0.5f, 0.234375f},
                    KnownValue{Ease::OutElastic, 0.5f, 1.015625f},
                    KnownValue{Ease::InOutBack, 0.25f, -0.09968184f},
                    KnownValue{Ease::InOutElastic, 0.25f, 0.01196944f},
                    KnownValue{Ease::InOutBounce, 0.5f, 0.5f}),
    [](const testing::TestParamInfo<KnownValue>& p) {
      return qh::test::CaseIdentifier(std::string(EaseName(p.param.ease)) + "At" +
                                      testing::PrintToString(p.param.t));
    });

// Out(t) = 1 - In(1 - t) for every family; InOut(t) = In(2t) / 2 on the first half except for Back and
// Elastic, whose InOut forms use their own overshoot and period. Every InOut is point-symmetric about
// (0.5, 0.5), which pins its second half to the first.
struct Family {
  Ease in, out, inOut;
  // False for Back and Elastic. InBack(0.5) / 2 is about -0.0438, while InOutBack(0.25) is about
  // -0.0997, so the scaling check would fail for a correct curve.
  bool inOutIsScaledIn = true;
};

void PrintTo(const Family& f, std::ostream* os) {
  *os << EaseName(f.in) << ", " << EaseName(f.out) << ", " << EaseName(f.inOut);
}

class EaseFamily : public testing::TestWithParam<Family> {};

TEST_P(EaseFamily, OutAndInOutMirrorIn) {
  const Family& f = GetParam();
  // Samples 0.05, 0.15 and so on up to 0.95, which keeps clear of the pinned endpoints and of 0.5,
  // where the InOut forms change halves.
  for (float t = 0.05f; t < 1.0f; t += 0.1f) {
    EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << EaseName(f.out) << " at " << t;
    if (f.inOutIsScaledIn && t < 0.5f) {
      EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f)
          << EaseName(f.inOut) << " at " << t;
    }
    // This ties the second half to the first. For InOutQuad at 0.75 it expects 1 - InOutQuad(0.25)
    // = 1 - 0.125 = 0.875.
    EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f)
        << EaseName(f.inOut) << " at " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EaseFamily,
                         testing::Values(Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                         Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                         Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                                         Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                                         Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                         Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                         Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                                         Family{Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
                                         Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
                                         Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}),
                         [](const testing::TestParamInfo<Family>& p) {
                           // "InQuad" names the Quad family
                           return std::string(EaseName(p.param.in)).substr(2);
                         });

// Names must match in full and in case: "outquad" rules out ignoring case, and "OutQuadratic"
// rules out accepting a known name as a prefix.
TEST(EaseParse, RejectsUnknownNames) {
  EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
  EXPECT_FALSE(ParseEase("outquad").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
  EXPECT_FALSE(ParseEase("OutQuadratic").has_value());
}

}  // namespace
}  // namespace qh::anim
