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
  BodyDesc desc;  // current settings; desc.pose is only the pose at the last (re)build
  BuiltShape shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless the body is static
  bool inWorld = false;

  btRigidBody* Rigid() const;  // null for static bodies
  bool IsDynamic() const { return desc.kind == BodyKind::Dynamic; }
};

inline BodyRecord* RecordOf(const btCollisionObject* object) {
  return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

}  // namespace qh::physics
