/*
 * Evaluates, checks and compares keyed curves, and carries them to and from the list form of a
 * Value. Evaluate relies on finite keys in strictly rising time and does not test for it; Check
 * holds that rule, and CurveFromValue runs it before handing a curve over. Slopes a key was not
 * given are worked out at each evaluation, so moving one key also bends the curve at its
 * neighbours.
 */
#include "platform/core/curve.h"

#include <cmath>
#include <sstream>

#include "platform/core/value.h"

namespace qh {

namespace {

// The slope a key without tangents of its own takes: through its two neighbours, or to its one neighbour at
// either end.
float DefaultSlope(const std::vector<CurveKey>& keys, size_t i) {
  // At either end the key stands in for its missing neighbour. Keys (0, 0), (1, 2), (4, 3) get
  // slopes 2, 3/4 and 1/3.
  size_t before = i == 0 ? 0 : i - 1;
  size_t after = i + 1 < keys.size() ? i + 1 : i;
  float dt = keys[after].time - keys[before].time;
  return dt > 0 ? (keys[after].value - keys[before].value) / dt : 0;
}

float OutSlope(const std::vector<CurveKey>& keys, size_t i) {
  return keys[i].tangentsGiven ? keys[i].outTangent : DefaultSlope(keys, i);
}

float InSlope(const std::vector<CurveKey>& keys, size_t i) {
  return keys[i].tangentsGiven ? keys[i].inTangent : DefaultSlope(keys, i);
}

std::string Num(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (!(t > keys.front().time)) return keys.front().value;  // NaN reads the first value too
  // From here t lies strictly between the first and last times, so there are at least two keys and
  // the search below stops inside the array.
  if (t >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (keys[i].time < t)
    ++i;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. Keys (0, 0) and (2,
  // 4) without tangents at t = 1: 0 + 0.125*2*2 + 0.5*4 - 0.125*2*2 = 2.
  return h00 * a.value + h10 * dt * OutSlope(keys, i - 1) + h01 * b.value + h11 * dt * InSlope(keys, i);
}

std::string AnimationCurve::Check() const {
  if (keys.empty()) return "a curve needs at least one key [time, value]";
  for (size_t i = 0; i < keys.size(); ++i) {
    const CurveKey& k = keys[i];
    if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
        !std::isfinite(k.outTangent))
      return "key " + std::to_string(i) + ": every number of a key must be finite";
    // Equal times are refused as well as falling ones.
    if (i > 0 && !(k.time > keys[i - 1].time))
      return "key " + std::to_string(i) + " at time " + Num(k.time) + " does not come after key " +
             std::to_string(i - 1) + " at time " + Num(keys[i - 1].time) + ": keys go in time order";
  }
  return {};
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
  if (a.keys.size() != b.keys.size()) return false;
  for (size_t i = 0; i < a.keys.size(); ++i) {
    const CurveKey &x = a.keys[i], &y = b.keys[i];
    // Tangent numbers count only when given; leftovers in a key without them do not make curves
    // differ.
    if (x.time != y.time || x.value != y.value || x.tangentsGiven != y.tangentsGiven ||
        (x.tangentsGiven && (x.inTangent != y.inTangent || x.outTangent != y.outTangent)))
      return false;
  }
  return true;
}

Value CurveToValue(const AnimationCurve& curve) {
  ValueList keys;
  keys.reserve(curve.keys.size());
  for (const CurveKey& k : curve.keys) {
    ValueList key{Value(k.time), Value(k.value)};
    // The key's length, 2 or 4, is what tells CurveFromValue whether tangents were given.
    if (k.tangentsGiven) key.insert(key.end(), {Value(k.inTangent), Value(k.outTangent)});
    keys.push_back(Value(std::move(key)));
  }
  return Value(std::move(keys));
}

std::string CurveFromValue(const Value& v, AnimationCurve& out) {
  auto* list = v.tryAs<ValueList>();
  if (!list) return "expected a curve (a list of keys [time, value]), got " + v.ToString();
  AnimationCurve curve;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& item = (*list)[i];
    float n[4] = {};
    size_t count = 0;
    bool numbers = true;
    if (auto p = item.tryAs<Vec2>()) {
      n[0] = p->x, n[1] = p->y, count = 2;
    } else if (auto q = item.tryAs<Vec4>()) {
      n[0] = q->x, n[1] = q->y, n[2] = q->z, n[3] = q->w, count = 4;
    } else if (auto l = item.tryAs<ValueList>()) {
      count = l->size();
      // Stops at four to stay inside n; count keeps the full length, so a list of five is still
      // refused below.
      for (size_t k = 0; numbers && k < count && k < 4; ++k)
        numbers = (*l)[k].toFloat(n[k]);
    } else {
      numbers = false;
    }
    if (!numbers || (count != 2 && count != 4))
      return "key " + std::to_string(i) +
             ": expected [time, value] or [time, value, inTangent, outTangent], got " + item.ToString();
    curve.keys.push_back({n[0], n[1], n[2], n[3], count == 4});
  }
  // An empty list is refused here, and out is untouched on any failure.
  if (std::string why = curve.Check(); !why.empty()) return why;
  out = std::move(curve);
  return {};
}

}  // namespace qh
