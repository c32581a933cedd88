#pragma once

// Turns a ShapeDesc plus the body's scale into Bullet shapes. Dimensions are baked in rather than left to
// Bullet's local scaling, so a capsule keeps round caps under uneven scale.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/physics_types.h"

namespace qh::physics {

struct BuiltShape {
  std::unique_ptr<btConvexShape> core;                 // the shape itself, centred on its own origin
  std::unique_ptr<btCompoundShape> offsetRoot;         // set when the shape has a centre offset; holds `core`
  btTransform coreLocal = btTransform::getIdentity();  // core's placement in the body frame

  // A body made of parts: each part's core is child i of offsetRoot, and `core` stays empty.
  std::vector<BuiltShape> parts;
  // Where Bullet's body sits in the body frame. Bullet puts the centre of mass at its body's origin, so a
  // body made of parts is simulated about its centre of mass and principal axes. Identity otherwise.
  btTransform massFrame = btTransform::getIdentity();
  btVector3 inertiaPerKg{0, 0, 0};  // parts only: principal inertia of a 1 kg body

  btCollisionShape* Root() const {
    return offsetRoot ? static_cast<btCollisionShape*>(offsetRoot.get()) : core.get();
  }
  bool HasParts() const { return !parts.empty(); }
  btVector3 Inertia(btScalar mass) const;
};

// Scaled dimensions that would be built; exposed so the scaling rules can be checked without Bullet.
struct ScaledShape {
  ShapeType type = ShapeType::Box;
  PVec3 halfExtents;
  float radius = 0.0f;
  float cylinderHeight = 0.0f;  // capsule: distance between cap centres; 0 means built as a sphere
  PVec3 centre;
};

// Box: half extents scale per axis. Sphere: radius by the largest axis. Capsule: radius by the larger of X
// and Z, height by Y. The centre scales per axis. Expects a validated desc (see body_validation.h).
ScaledShape ScaleShape(const ShapeDesc& shape, PVec3 scale);
BuiltShape BuildShape(const ShapeDesc& shape, PVec3 scale);
// One compound of every part, mass shared by volume as solid bodies of one density would share it. Expects
// validated, non-empty parts.
BuiltShape BuildParts(const std::vector<PartDesc>& parts);
float ScaledVolume(const ScaledShape& shape);

}  // namespace qh::physics
