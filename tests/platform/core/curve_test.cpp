/*
 * Checks curve evaluation against values worked out by hand, then the reading of keys from a Value
 * and the writing back. Between two keys a curve is a cubic Hermite segment; a key gives time,
 * value, incoming and outgoing tangent and a flag that makes those tangents count.
 */
#include "platform/core/curve.h"

#include <gtest/gtest.h>

#include "platform/core/value.h"

namespace qh {
namespace {

// Stores the keys as given, without the checks that CurveFromValue makes, so callers must list
// them in rising time.
AnimationCurve Keys(std::initializer_list<CurveKey> keys) {
  AnimationCurve c;
  c.keys = keys;
  return c;
}

TEST(AnimationCurve, EvaluatesKnownPointsAndClampsOutsideItsKeys) {
  AnimationCurve line = Keys({{0, 0}, {1, 2}});
  AnimationCurve hill = Keys({{0, 0}, {1, 1}, {2, 0}});
  // Flat tangents at both ends: the smooth step 3s^2 - 2s^3.
  AnimationCurve ease = Keys({{0, 0, 0, 0, true}, {1, 1, 0, 0, true}});
  AnimationCurve steep = Keys({{0, 0, 0, 4, true}, {1, 1, 4, 0, true}});
  struct Case {
    const char* label;
    // The last row binds a temporary curve here; brace initialisation of this plain struct keeps
    // it alive as long as the array.
    const AnimationCurve& curve;
    float t, want;
  } cases[] = {
      {"two keys make a line", line, 0.25f, 0.5f},
      {"two keys make a line", line, 0.5f, 1.f},
      {"a key's own value", hill, 1.f, 1.f},
      // The middle key's slope is (0 - 0) / 2 = 0, the ends' the slope to their one neighbour (1 and -1).
      {"default tangents, rising half", hill, 0.5f, 0.625f},
      {"default tangents, falling half", hill, 1.5f, 0.625f},
      {"before the first key", hill, -3.f, 0.f},
      {"after the last key", line, 5.f, 2.f},
      {"explicit flat tangents", ease, 0.25f, 0.15625f},
      {"explicit flat tangents", ease, 0.5f, 0.5f},
      // At s = 0.25: h10 * 4 + h01 + h11 * 4 = 0.5625 + 0.15625 - 0.1875.
      {"explicit steep tangents", steep, 0.25f, 0.53125f},
      {"one key is flat", Keys({{3, 7}}), 10.f, 7.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.want, 1e-5f) << c.label << " at " << c.t;
}

// A key may be a list of two or four numbers or a Vec2. Times must strictly rise: two keys at time
// 1 are refused.
TEST(AnimationCurve, KeysReadFromAValueAreCheckedOnce) {
  struct Case {
    Value keys;
    const char* error;  // "" when it reads
  } cases[] = {
      {Value(ValueList{Value(ValueList{Value(0.f), Value(1.f)}), Value(Vec2{1, 2})}), ""},
      {Value(ValueList{Value(ValueList{Value(0), Value(1), Value(2), Value(3)})}), ""},
      {Value(ValueList{}), "a curve needs at least one key"},
      {Value(3), "expected a curve"},
      {Value(ValueList{Value(ValueList{Value(0.f)})}), "key 0: expected [time, value]"},
      {Value(ValueList{Value(ValueList{Value(0.f), Value("x")})}), "key 0: expected [time, value]"},
      {Value(ValueList{Value(Vec2{1, 0}), Value(Vec2{1, 2})}), "key 1 at time 1 does not come after key 0"},
  };
  for (const Case& c : cases) {
    AnimationCurve curve;
    std::string error = CurveFromValue(c.keys, curve);
    // An empty expectation demands an empty error; otherwise the text need only appear somewhere
    // in the message.
    if (*c.error == 0)
      EXPECT_EQ(error, "") << c.keys.ToString();
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << c.keys.ToString() << " gave " << error;
  }
  AnimationCurve read;
  // One key with default tangents and one with explicit ones, so the round trip covers both forms.
  AnimationCurve written = Keys({{0, 1}, {2, 3, 0.5f, -1, true}});
  ASSERT_EQ(CurveFromValue(CurveToValue(written), read), "");
  EXPECT_TRUE(read == written);
}

}  // namespace
}  // namespace qh
