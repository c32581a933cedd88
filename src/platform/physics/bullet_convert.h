#pragma once

// The only place our plain vectors meet Bullet's. Both frames agree axis for axis (Bullet has no handedness
// of its own), so these are straight copies.

#include <btBulletCollisionCommon.h>

#include "platform/physics/physics_types.h"

namespace qh::physics {

inline btVector3 ToBt(PVec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(PQuat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}
// For poses from outside, whose rotation may be a little off unit length (or far off, but not zero: see
// CheckPose).
inline btTransform ToBtNormalised(const Pose& p) {
  return btTransform(ToBt(p.rotation).normalized(), ToBt(p.position));
}

inline PVec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline PQuat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline Pose FromBt(const btTransform& t) {
  return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace qh::physics
