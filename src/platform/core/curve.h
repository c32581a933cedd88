#pragma once
// A float that changes over time the way a designer draws it: keys of time and value, smooth between them.
#include <string>
#include <vector>

namespace qh {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;         // slope arriving at the key
  float outTangent = 0;        // slope leaving it
  bool tangentsGiven = false;  // false: both are the slope between the neighbouring keys
};

class AnimationCurve {
 public:
  std::vector<CurveKey> keys;  // in strictly increasing time

  // Hermite between the two keys around `t`; the first or last value outside them. A curve without keys
  // reads 0.
  float Evaluate(float t) const;

  // Why the keys cannot make a curve (none, out of time order, not finite), or empty.
  std::string Check() const;
  friend bool operator==(const AnimationCurve&, const AnimationCurve&);
};

struct Value;
// A curve as a by-name value: a list of keys, each a list of [time, value] or [time, value, inTangent,
// outTangent].
Value CurveToValue(const AnimationCurve& curve);
// Reads keys written so; why not (a malformed key, none, out of time order), or empty.
std::string CurveFromValue(const Value& v, AnimationCurve& out);

}  // namespace qh
