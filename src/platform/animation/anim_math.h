#pragma once
// The animation layer works in the engine's own vectors; these names keep its code short.
#include "platform/core/math.h"

namespace qh::anim {

using qh::Lerp;
using qh::Vec2;
using qh::Vec3;

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace qh::anim
