#pragma once

// Whether two bodies touch, answered directly for the pairs a level's trigger pass meets most (a box
// against a box, a capsule or a sphere against a box) the way Bullet's contact test would answer them, but
// without building its algorithm and manifold for each. None for any other pair; bodies made of parts
// are left to Bullet.

#include <optional>

#include "platform/physics/body_record.h"

namespace qh::physics {

std::optional<bool> QuickTouching(const BodyRecord& a, const BodyRecord& b);

// Whether `point` is inside the body's capsule or sphere; false for other shapes.
bool InsideRound(const BodyRecord& r, const btVector3& point);

}  // namespace qh::physics
