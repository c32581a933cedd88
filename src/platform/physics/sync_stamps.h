#pragma once
// Small rules shared by the code that keeps colliders and Rigidbodies in step with the physics world.
#include <algorithm>
#include <cstdint>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace qh {

// What the world carries for a collider, so queries and contacts find it again.
inline uint64_t PackId(ObjectId id) {
  return (uint64_t{id.index} << 32) | id.generation;
}

inline physics::BodyKind BodyKindOf(const Rigidbody& rb) {
  return rb.isKinematic ? physics::BodyKind::Kinematic : physics::BodyKind::Dynamic;
}

// A massless body cannot be simulated; a feather-weight one behaves as the scene meant.
inline float MassOf(const Rigidbody& rb) {
  return rb.mass > 0 ? rb.mass : 1e-3f;
}

// What a simulated body takes from its Rigidbody.
inline void FillMotion(physics::BodyDesc& d, const Rigidbody& rb) {
  d.mass = MassOf(rb);
  d.linearDrag = rb.drag;
  d.angularDrag = rb.angularDrag;
  d.useGravity = rb.useGravity;
}

}  // namespace qh
