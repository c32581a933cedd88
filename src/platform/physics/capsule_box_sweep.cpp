#include "platform/physics/capsule_box_sweep.h"

#include <cmath>

#include "platform/physics/segment_box.h"

namespace qh::physics {

namespace {

// Bullet collides a box as its core grown by its margin and a capsule as its segment grown by its radius,
// so the two touch when the segment comes within radius + margin of the core.
struct Core {
  btVector3 a, b;    // the segment's ends in the box's frame (the same point for a sphere)
  btScalar reach;    // radius + the box's margin
  btVector3 extent;  // the box core's half extents
};

}  // namespace

BoxSweep SweepAgainstBox(const btConvexShape& mover, const btTransform& from, const btTransform& to,
                         const btBoxShape& box, const btTransform& boxPose, BoxSweepHit& hit) {
  const btTransform toBox = boxPose.inverse();
  const std::optional<RoundCore> round = RoundCoreOf(mover, toBox * from);
  if (!round || !(from.getBasis() == to.getBasis())) return BoxSweep::Unsure;
  const Core core{round->a, round->b, round->radius + box.getMargin(), box.getHalfExtentsWithoutMargin()};
  const btVector3 travel = toBox.getBasis() * (to.getOrigin() - from.getOrigin());

  // Closer than this to touching at the start, the general sweep decides (it knows how to leave a box).
  constexpr btScalar kClearAtStart = btScalar(1e-3);
  // Touching is within a tenth of a millimetre, as finely as the general sweep stops.
  constexpr btScalar kTouching = btScalar(1e-4);
  btScalar t = 0;
  for (int step = 0; step < 32; ++step) {
    const SegmentBoxClosest c = SegmentToBox(core.a + travel * t, core.b + travel * t, core.extent);
    const btScalar gap = c.distance - core.reach;
    if (step == 0 && gap < kClearAtStart) return BoxSweep::Unsure;
    const btVector3 normal = (c.onSegment - c.onBox) / c.distance;
    if (gap <= kTouching) {
      hit.fraction = t;
      hit.normal = boxPose.getBasis() * normal;
      return BoxSweep::Hit;
    }
    // The gap along the sweep is convex, so a step to where its tangent meets zero never oversteps.
    const btScalar closing = -normal.dot(travel);
    if (closing <= btScalar(1e-9)) return BoxSweep::Miss;
    t += gap / closing;
    if (t > 1) return BoxSweep::Miss;
  }
  return BoxSweep::Unsure;
}

}  // namespace qh::physics
