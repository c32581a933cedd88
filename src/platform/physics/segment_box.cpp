#include "platform/physics/segment_box.h"

namespace qh::physics {

namespace {

btVector3 ClampToBox(const btVector3& p, const btVector3& e) {
  return {btClamped(p.x(), -e.x(), e.x()), btClamped(p.y(), -e.y(), e.y()), btClamped(p.z(), -e.z(), e.z())};
}

SegmentBoxClosest PointToBox(const btVector3& p, const btVector3& e) {
  const btVector3 q = ClampToBox(p, e);
  return {(p - q).length(), p, q};
}

// The usual case, an upright capsule and a level box: the segment runs along one of the box's axes, and the
// nearest pair is found exactly. False for a segment along no axis.
bool AlongAnAxis(const btVector3& a, const btVector3& b, const btVector3& e, SegmentBoxClosest& out) {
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

}  // namespace

// Distance from the segment a-b to the box: a convex function along the segment, so a golden-section
// search finds its least value.
SegmentBoxClosest SegmentToBox(const btVector3& a, const btVector3& b, const btVector3& e) {
  auto at = [&](btScalar s) { return PointToBox(a.lerp(b, s), e); };
  if ((b - a).length2() < btScalar(1e-12)) return at(0);
  if (SegmentBoxClosest exact; AlongAnAxis(a, b, e, exact)) return exact;
  constexpr btScalar kInverseGolden = btScalar(0.6180339887);
  btScalar lo = 0, hi = 1;
  btScalar s1 = hi - kInverseGolden * (hi - lo), s2 = lo + kInverseGolden * (hi - lo);
  SegmentBoxClosest c1 = at(s1), c2 = at(s2);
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
  SegmentBoxClosest best = c1.distance <= c2.distance ? c1 : c2;
  for (btScalar s : {btScalar(0), btScalar(1)})
    if (SegmentBoxClosest end = at(s); end.distance < best.distance) best = end;
  return best;
}

std::optional<RoundCore> RoundCoreOf(const btCollisionShape& shape, const btTransform& pose) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    a[capsule.getUpAxis()] = -capsule.getHalfHeight();
    b[capsule.getUpAxis()] = capsule.getHalfHeight();
    return RoundCore{pose * a, pose * b, capsule.getRadius()};
  }
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return RoundCore{pose.getOrigin(), pose.getOrigin(),
                     static_cast<const btSphereShape&>(shape).getRadius()};
  return std::nullopt;
}

}  // namespace qh::physics
