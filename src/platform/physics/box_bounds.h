#pragma once

// A body's single shape and box, where it sits in the world, and its bounds: what the direct trigger, ray and
// sweep tests read of a body instead of asking Bullet's general ones.

#include <btBulletCollisionCommon.h>

#include <optional>

#include "platform/physics/body_record.h"

namespace qh::physics {

// The shape of a body made of one shape (offset from its body or not), and where it sits in the world.
struct SingleShape {
  const btConvexShape* shape;
  btTransform pose;
};
// None for a body made of parts.
std::optional<SingleShape> SingleShapeOf(const BodyRecord& r);

struct BodyBox {
  const btBoxShape* shape;
  btTransform pose;  // the box's centre and axes in the world
  btVector3 half;    // its half extents, margin included (as Bullet collides it)
};

// The box of a body made of one box shape, offset from its body or not; none for any other body.
std::optional<BodyBox> BoxOf(const BodyRecord& r);

// Whether the world-axis bounds [min, max] lie wholly inside the box.
bool Contains(const BodyBox& box, const btVector3& min, const btVector3& max);

// The body's bounds in world axes, as Bullet's shape gives them (margins included).
void WorldBounds(const BodyRecord& r, btVector3& min, btVector3& max);

}  // namespace qh::physics
