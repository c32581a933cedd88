#pragma once

// What the world keeps per body. Bullet objects point back here through their user pointer, which is how
// filters and queries find a body's layer and flags.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/body_shape.h"
#include "platform/physics/physics_types.h"

class btRigidBody;

namespace qh::physics {

struct BodyRecord {
  BodyId id;
  // Current settings, but for desc.pose: that is the pose it was made at; `object` holds where it is now.
  BodyDesc desc;
  BuiltShape shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless the body is static
  bool inWorld = false;
  // A stamp from the world's counter, taken whenever where it is or what it collides as changes (made,
  // moved, put back in the world, its filters changed), and the pose it had then: a body put back where it
  // already was, or a sleeping one, keeps its stamp.
  uint64_t placed = 0;
  btTransform stampedPose = btTransform::getIdentity();

  btRigidBody* Rigid() const;  // null for static bodies
  btTransform Origin() const;  // where the body origin is now (Bullet's object sits at its centre of mass)
  bool IsDynamic() const { return desc.kind == BodyKind::Dynamic; }
  // What a query or contact that met child `part` of the shape reports: that part's user data for a body
  // made of parts, the body's otherwise.
  uint64_t UserDataOf(int part) const {
    if (desc.parts.empty()) return desc.userData;
    return part >= 0 && size_t(part) < desc.parts.size() ? desc.parts[size_t(part)].userData : desc.userData;
  }
};

inline BodyRecord* RecordOf(const btCollisionObject* object) {
  return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

}  // namespace qh::physics
