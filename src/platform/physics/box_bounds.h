#pragma once

// Cheap, sure answers about bodies of one box, which spare Bullet's general contact and ray tests in a
// level's common cases: the player well inside a room's volume, an eye ray starting inside one. Each answers
// only when it is certain; what it cannot tell is left to the exact tests.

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

// Whether `point` lies inside the box by more than `inset` along each of its axes.
bool Contains(const BodyBox& box, const btVector3& point, btScalar inset);
// Whether the world-axis bounds [min, max] lie wholly inside the box.
bool Contains(const BodyBox& box, const btVector3& min, const btVector3& max);

// The body's bounds in world axes, as Bullet's shape gives them (margins included).
void WorldBounds(const BodyRecord& r, btVector3& min, btVector3& max);

}  // namespace qh::physics
