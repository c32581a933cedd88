#include "platform/physics/capsule_box_sweep.h"

#include <cmath>

namespace qh::physics {

namespace {

// Bullet collides a box as its core grown by its margin and a capsule as its segment grown by its radius,
// so the two touch when the segment comes within radius + margin of the core.
struct Core {
  btVector3 a, b;    // the segment's ends in the box's frame (the same point for a sphere)
  btScalar reach;    // radius + the box's margin
  btVector3 extent;  // the box core's half extents
};

struct Closest {
  btScalar distance;
  btVector3 onSegment, onBox;
};

btVector3 ClampToBox(const btVector3& p, const btVector3& e) {
  return {btClamped(p.x(), -e.x(), e.x()), btClamped(p.y(), -e.y(), e.y()), btClamped(p.z(), -e.z(), e.z())};
}

Closest PointToBox(const btVector3& p, const btVector3& e) {
  const btVector3 q = ClampToBox(p, e);
  return {(p - q).length(), p, q};
}

// The usual case, an upright capsule and a level box: the segment runs along one of the box's axes, and the
// nearest pair is found exactly. False for a segment along no axis.
bool AlongAnAxis(const btVector3& a, const btVector3& b, const btVector3& e, Closest& out) {
  const btVector3 d = b - a;
  const int axis = d.absolute().maxAxis();
  const btScalar tiny = btFabs(d[axis]) * btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    if (i != axis && btFabs(d[i]) > tiny) return false;
  // Any point of the segment within the box's span along the axis is as near as any other; else its end
  // nearest that span.
  const btScalar lo = btMin(a[axis], b[axis]), hi = btMax(a[axis], b[axis]);
  btVector3 p = a;
  p[axis] = btClamped(btScalar(0), btMax(lo, -e[axis]), btMin(hi, e[axis]));
  if (lo > e[axis]) p[axis] = lo;
  if (hi < -e[axis]) p[axis] = hi;
  out = PointToBox(p, e);
  return true;
}

// Distance from the segment a-b to the box: a convex function along the segment, so a golden-section
// search finds its least value.
Closest SegmentToBox(const btVector3& a, const btVector3& b, const btVector3& e) {
  auto at = [&](btScalar s) { return PointToBox(a.lerp(b, s), e); };
  if ((b - a).length2() < btScalar(1e-12)) return at(0);
  if (Closest exact; AlongAnAxis(a, b, e, exact)) return exact;
  constexpr btScalar kInverseGolden = btScalar(0.6180339887);
  btScalar lo = 0, hi = 1;
  btScalar s1 = hi - kInverseGolden * (hi - lo), s2 = lo + kInverseGolden * (hi - lo);
  Closest c1 = at(s1), c2 = at(s2);
  // Forty rounds narrow the segment a hundred-million-fold: well under a micrometre for any level's sizes.
  for (int round = 0; round < 40; ++round) {
    if (c1.distance <= c2.distance) {
      hi = s2;
      s2 = s1;
      c2 = c1;
      s1 = hi - kInverseGolden * (hi - lo);
      c1 = at(s1);
    } else {
      lo = s1;
      s1 = s2;
      c1 = c2;
      s2 = lo + kInverseGolden * (hi - lo);
      c2 = at(s2);
    }
  }
  // The ends are where a segment parallel to a face has its flat minimum; keep the least of all.
  Closest best = c1.distance <= c2.distance ? c1 : c2;
  for (btScalar s : {btScalar(0), btScalar(1)})
    if (Closest end = at(s); end.distance < best.distance) best = end;
  return best;
}

}  // namespace

BoxSweep SweepAgainstBox(const btConvexShape& mover, const btTransform& from, const btTransform& to,
                         const btBoxShape& box, const btTransform& boxPose, BoxSweepHit& hit) {
  btVector3 localA(0, 0, 0), localB(0, 0, 0);
  btScalar radius = 0;
  if (mover.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(mover);
    const int up = capsule.getUpAxis();
    localA[up] = -capsule.getHalfHeight();
    localB[up] = capsule.getHalfHeight();
    radius = capsule.getRadius();
  } else if (mover.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    radius = static_cast<const btSphereShape&>(mover).getRadius();
  } else {
    return BoxSweep::Unsure;
  }
  if (!(from.getBasis() == to.getBasis())) return BoxSweep::Unsure;
  const btTransform toBox = boxPose.inverse();
  const Core core{toBox * (from * localA), toBox * (from * localB), radius + box.getMargin(),
                  box.getHalfExtentsWithoutMargin()};
  const btVector3 travel = toBox.getBasis() * (to.getOrigin() - from.getOrigin());

  // Closer than this to touching at the start, the general sweep decides (it knows how to leave a box).
  constexpr btScalar kClearAtStart = btScalar(1e-3);
  // Touching is within a tenth of a millimetre, as finely as the general sweep stops.
  constexpr btScalar kTouching = btScalar(1e-4);
  btScalar t = 0;
  for (int step = 0; step < 32; ++step) {
    const Closest c = SegmentToBox(core.a + travel * t, core.b + travel * t, core.extent);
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
