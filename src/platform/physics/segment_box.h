#pragma once

// Distances between a segment and a box, the geometry of a capsule (or sphere) against a box as Bullet
// collides them: the capsule as its segment grown by its radius, the box as its core grown by its margin.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace qh::physics {

struct SegmentBoxClosest {
  btScalar distance;
  btVector3 onSegment, onBox;
};

// Nearest points of the segment a-b and the box of half extents e at the origin, on its axes.
SegmentBoxClosest SegmentToBox(const btVector3& a, const btVector3& b, const btVector3& e);

// A capsule or a sphere as a segment (the same point twice for a sphere) and a radius.
struct RoundCore {
  btVector3 a, b;
  btScalar radius;
};
// The segment placed at `pose`; none for shapes that are neither.
std::optional<RoundCore> RoundCoreOf(const btCollisionShape& shape, const btTransform& pose);

}  // namespace qh::physics
