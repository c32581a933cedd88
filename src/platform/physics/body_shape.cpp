/*
 * Converts shape descriptions into Bullet collision shapes with the scale worked into their
 * dimensions. ScaleShape computes the sizes, BuildShape creates one core and wraps it in a
 * compound if it is off centre, and BuildParts joins several cores into one compound laid out
 * about their common centre of mass. ScaledVolume supplies the weights for that, and Inertia later
 * uses the stored per-kilogram result.
 */
#include "platform/physics/body_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/bullet_convert.h"

namespace qh::physics {

ScaledShape ScaleShape(const ShapeDesc& shape, PVec3 scale) {
  // Sizes use the scale's magnitude, since a mirrored shape is no smaller; the centre keeps the
  // sign, so mirroring moves it to the other side.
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
      // Height includes both caps. Radius 0.5 and height 2 under scale (1, 2, 3) give radius 1.5,
      // full height 4 and cylinder 1; with a Y scale of 1 the result would be -1, clamped to 0.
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
    // The compound only points at the core, so BuiltShape must keep both alive.
    built.offsetRoot = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, 1);
    built.offsetRoot->addChildShape(built.coreLocal, built.core.get());
  }
  return built;
}

float ScaledVolume(const ScaledShape& shape) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float r = shape.radius;
  switch (shape.type) {
    case ShapeType::Box:
      return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ShapeType::Sphere:
      return 4.0f / 3.0f * kPi * r * r * r;
    case ShapeType::Capsule:
      return kPi * r * r * shape.cylinderHeight + 4.0f / 3.0f * kPi * r * r * r;
  }
  return 0.0f;
}

btVector3 BuiltShape::Inertia(btScalar mass) const {
  // Inertia grows linearly with mass, so the 1 kg value just needs multiplying.
  if (HasParts()) return inertiaPerKg * mass;
  btVector3 inertia(0, 0, 0);
  Root()->calculateLocalInertia(mass, inertia);
  return inertia;
}

BuiltShape BuildParts(const std::vector<PartDesc>& parts) {
  BuiltShape built;
  built.offsetRoot = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/true, int(parts.size()));
  std::vector<btScalar> masses;
  masses.reserve(parts.size());
  float totalVolume = 0.0f;
  for (const PartDesc& part : parts) {
    BuiltShape piece = BuildShape(part.shape, part.scale);
    piece.offsetRoot.reset();  // its core goes straight into the body's compound
    // The core's own centre offset applies first, then the part's placement in the body.
    piece.coreLocal = ToBtNormalised(part.local) * piece.coreLocal;
    built.offsetRoot->addChildShape(piece.coreLocal, piece.core.get());
    // A sliver still carries a little weight, so no part makes the inertia singular.
    const float volume = std::max(ScaledVolume(ScaleShape(part.shape, part.scale)), 1e-9f);
    masses.push_back(volume);
    totalVolume += volume;
    // Moving the piece leaves its core at the same address, so the compound's pointer stays valid.
    built.parts.push_back(std::move(piece));
  }
  // Volumes become shares that sum to 1: volumes 1 and 3 give 0.25 and 0.75. That makes the
  // inertia computed below the one for 1 kg.
  for (btScalar& m : masses)
    m /= totalVolume;
  btTransform principal;
  built.offsetRoot->calculatePrincipalAxisTransform(masses.data(), principal, built.inertiaPerKg);
  // Bullet's principal axes come from an eigen solve that can leave a reflection; a body frame must not.
  if (principal.getBasis().determinant() < 0) principal.getBasis() = principal.getBasis().scaled({1, 1, -1});
  built.massFrame = principal;
  // Children were placed in the body frame; the inverse re-expresses them about the centre of
  // mass, so massFrame times a child's transform gives its original placement.
  const btTransform toMass = principal.inverse();
  for (int i = 0; i < int(built.parts.size()); ++i)
    built.offsetRoot->updateChildTransform(i, toMass * built.parts[size_t(i)].coreLocal, /*recalc=*/false);
  // The bounds are recomputed once here, as the loop above put that off for each child.
  built.offsetRoot->recalculateLocalAabb();
  return built;
}

}  // namespace qh::physics
