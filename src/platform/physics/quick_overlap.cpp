#include "platform/physics/quick_overlap.h"

#include "platform/physics/box_bounds.h"
#include "platform/physics/segment_box.h"

namespace qh::physics {

namespace {

// Two boxes overlap unless one of the fifteen axes of the separating-axis test parts them (Bullet's box
// pair test takes boxes as they are, edges sharp, so does this).
bool BoxesOverlap(const BodyBox& a, const BodyBox& b) {
  const btMatrix3x3& ra = a.pose.getBasis();
  const btMatrix3x3& rb = b.pose.getBasis();
  const btVector3 d = b.pose.getOrigin() - a.pose.getOrigin();
  btVector3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    axes[n++] = ra.getColumn(i);
    axes[n++] = rb.getColumn(i);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const btVector3 cross = ra.getColumn(i).cross(rb.getColumn(j));
      // Edges nearly parallel give no axis of their own: the face axes already cover them.
      if (cross.length2() > btScalar(1e-10)) axes[n++] = cross.normalized();
    }
  for (int k = 0; k < n; ++k) {
    const btVector3& axis = axes[k];
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i) {
      reach += a.half[i] * btFabs(ra.getColumn(i).dot(axis));
      reach += b.half[i] * btFabs(rb.getColumn(i).dot(axis));
    }
    if (btFabs(d.dot(axis)) > reach) return false;
  }
  return true;
}

// Bullet takes a box as its core grown by its margin (edges rounded) and a capsule or sphere as its segment
// grown by its radius: they touch when the segment comes within both of the core.
bool RoundTouchesBox(const RoundCore& round, const BodyBox& box) {
  const btTransform toBox = box.pose.inverse();
  const SegmentBoxClosest c =
      SegmentToBox(toBox * round.a, toBox * round.b, box.shape->getHalfExtentsWithoutMargin());
  return c.distance <= round.radius + box.shape->getMargin();
}

}  // namespace

std::optional<bool> QuickTouching(const BodyRecord& a, const BodyRecord& b) {
  const std::optional<BodyBox> boxA = BoxOf(a);
  const std::optional<BodyBox> boxB = BoxOf(b);
  if (boxA && boxB) return BoxesOverlap(*boxA, *boxB);
  if (!boxA && !boxB) return std::nullopt;
  const BodyBox& box = boxA ? *boxA : *boxB;
  const std::optional<SingleShape> other = SingleShapeOf(boxA ? b : a);
  if (!other) return std::nullopt;
  const std::optional<RoundCore> round = RoundCoreOf(*other->shape, other->pose);
  if (!round) return std::nullopt;
  return RoundTouchesBox(*round, box);
}

bool InsideRound(const BodyRecord& r, const btVector3& point) {
  const std::optional<SingleShape> single = SingleShapeOf(r);
  if (!single) return false;
  const std::optional<RoundCore> round = RoundCoreOf(*single->shape, single->pose);
  if (!round) return false;
  // Distance from the point to the segment.
  const btVector3 ab = round->b - round->a;
  const btScalar length2 = ab.length2();
  const btScalar s =
      length2 > 0 ? btClamped((point - round->a).dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
  return (point - (round->a + ab * s)).length() < round->radius;
}

}  // namespace qh::physics
