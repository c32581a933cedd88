#pragma once
// Engine vectors to and from the physics layer's own.
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace qh {
inline physics::PVec3 ToP(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromP(const physics::PVec3& v) {
  return {v.x, v.y, v.z};
}
inline physics::PQuat ToP(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromP(const physics::PQuat& q) {
  return {q.x, q.y, q.z, q.w};
}
}  // namespace qh
