#include "platform/physics/box_bounds.h"

namespace qh::physics {

std::optional<SingleShape> SingleShapeOf(const BodyRecord& r) {
  if (!r.shape.core || r.shape.HasParts()) return std::nullopt;
  // A body of one shape has its Bullet object at its own origin, so the core sits at coreLocal from it.
  return SingleShape{r.shape.core.get(), r.object->getWorldTransform() * r.shape.coreLocal};
}

std::optional<BodyBox> BoxOf(const BodyRecord& r) {
  const std::optional<SingleShape> single = SingleShapeOf(r);
  if (!single || single->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
  const auto& box = static_cast<const btBoxShape&>(*single->shape);
  return BodyBox{&box, single->pose, box.getHalfExtentsWithMargin()};
}

bool Contains(const BodyBox& box, const btVector3& min, const btVector3& max) {
  const btVector3 centre = box.pose.invXform((min + max) * btScalar(0.5));
  // The bounds' half extents along the box's axes (a row vector times the basis is its transpose times it).
  const btVector3 half = ((max - min) * btScalar(0.5)) * box.pose.getBasis().absolute();
  for (int i = 0; i < 3; ++i)
    if (btFabs(centre[i]) + half[i] >= box.half[i]) return false;
  return true;
}

void WorldBounds(const BodyRecord& r, btVector3& min, btVector3& max) {
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), min, max);
}

}  // namespace qh::physics
