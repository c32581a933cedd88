/*
 * Turns a JSON array into a vector or colour value. The kind fixes the length, a helper checks and
 * narrows the numbers into a local buffer, and out is assigned only after every check has passed.
 */
#include "platform/scene/vector_values.h"

#include <cmath>

namespace qh {

namespace {

bool NumbersOf(const JsonNode& n, size_t count, float* out) {
  if (!n.isArray() || n.items.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!n.items[i].isNumber()) return false;
    out[i] = static_cast<float>(n.items[i].number);
    // Checked as a float, since a large finite double can narrow to infinity.
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

}  // namespace

std::string ReadVector(const JsonNode& n, Kind kind, Value& out) {
  float f[4];
  switch (kind) {
    case Kind::Vec2:
      if (!NumbersOf(n, 2, f)) return "expected vector2 (2 numbers), got " + n.Brief();
      out = Value(Vec2{f[0], f[1]});
      return {};
    case Kind::Vec3:
      if (!NumbersOf(n, 3, f)) return "expected vector3 (3 numbers), got " + n.Brief();
      out = Value(Vec3{f[0], f[1], f[2]});
      return {};
    case Kind::Vec4:
      if (!NumbersOf(n, 4, f)) return "expected vector4 (4 numbers), got " + n.Brief();
      out = Value(Vec4{f[0], f[1], f[2], f[3]});
      return {};
    case Kind::Color:
      if (!NumbersOf(n, 4, f)) return "expected colour (4 numbers), got " + n.Brief();
      // All four slots are filled here, so alpha is checked too. NaN, which would slip through
      // both comparisons, was already refused by NumbersOf.
      for (float c : f)
        if (c < 0 || c > 1) return "colour components go from 0 to 1, got " + n.Brief();
      out = Value(Color{f[0], f[1], f[2], f[3]});
      return {};
    default:
      return "not a vector kind";
  }
}

}  // namespace qh
