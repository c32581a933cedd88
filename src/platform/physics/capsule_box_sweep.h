#pragma once

// The player's capsule swept against a box, worked out directly. Bullet's general sweep advances on GJK
// distances and spends its longest on exactly this pair at the start of every move (the capsule resting a
// skin above the floor); the direct answer needs only point-to-box distances. It answers only when the
// capsule starts clear of the box; a start touching or inside it is left to the general sweep.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace qh::physics {

struct BoxSweepHit {
  btScalar fraction = 0;  // of the sweep, where the capsule first touches
  btVector3 normal;       // unit, out of the box towards the capsule
};

enum class BoxSweep { Miss, Hit, Unsure };

// `mover`: a capsule or sphere shape moved from `from` to `to` without turning; `box` at `boxPose`.
// Unsure for other shapes and for a start within `clear` of touching the box.
BoxSweep SweepAgainstBox(const btConvexShape& mover, const btTransform& from, const btTransform& to,
                         const btBoxShape& box, const btTransform& boxPose, BoxSweepHit& hit);

}  // namespace qh::physics
