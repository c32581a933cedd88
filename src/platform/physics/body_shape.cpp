/*
 * Applies the body's scale to the shape's plain numbers first, then builds Bullet objects from the
 * result. BuildShape takes its sizes from ScaleShape, so a change to the scaling rules belongs
 * there alone.
 */
#include "platform/physics/body_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace qh::physics {

ScaledShape ScaleShape(const ShapeDesc& shape, PVec3 scale) {
  // Sizes take the scale without its sign, so a mirrored axis of -2 still doubles them. The centre
  // keeps the sign, so its offset flips to the other side.
  const PVec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  ScaledShape out;
  out.type = shape.type;
  out.centre = {shape.centre.x * scale.x, shape.centre.y * scale.y, shape.centre.z * scale.z};
  switch (shape.type) {
    case ShapeType::Box:
      out.halfExtents = {shape.halfExtents.x * s.x, shape.halfExtents.y * s.y, shape.halfExtents.z * s.z};
      break;
    case ShapeType::Sphere:
      out.radius = shape.radius * std::max({s.x, s.y, s.z});
      break;
    case ShapeType::Capsule: {
      out.radius = shape.radius * std::max(s.x, s.z);
      const float height = shape.height * s.y;
      // The full height includes both caps. Radius 0.5 and height 2 at scale 1 leave 1; at X scale
      // 3 the radius is 1.5 and 2 - 3 is clamped to 0.
      out.cylinderHeight = std::max(0.0f, height - 2.0f * out.radius);
      break;
    }
  }
  return out;
}

BuiltShape BuildShape(const ShapeDesc& shape, PVec3 scale) {
  const ScaledShape scaled = ScaleShape(shape, scale);
  BuiltShape built;
  switch (scaled.type) {
    case ShapeType::Box:
      // Bullet thins the margin of small boxes itself (a tenth of the smallest half extent).
      built.core = std::make_unique<btBoxShape>(ToBt(scaled.halfExtents));
      break;
    case ShapeType::Sphere:
      built.core = std::make_unique<btSphereShape>(scaled.radius);
      break;
    case ShapeType::Capsule:
      if (scaled.cylinderHeight > 0.0f) {
        built.core = std::make_unique<btCapsuleShape>(scaled.radius, scaled.cylinderHeight);
      } else {
        built.core = std::make_unique<btSphereShape>(scaled.radius);
      }
      break;
  }
  const PVec3 c = scaled.centre;
  if (c.x != 0.0f || c.y != 0.0f || c.z != 0.0f) {
    built.coreLocal.setOrigin(ToBt(c));
    built.offsetRoot = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, 1);
    // The compound keeps a plain pointer to the core, so the core must outlive it.
    built.offsetRoot->addChildShape(built.coreLocal, built.core.get());
  }
  return built;
}

}  // namespace qh::physics
