#pragma once

// Plain value types of the physics layer. Nothing here knows Bullet or the scene: the component wrapper
// converts its own vectors to these at the boundary.
//
// Frame: left-handed, +X right, +Y up, +Z forward. Units: metres, seconds, kilograms.

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace qh::physics {

struct PVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const PVec3&, const PVec3&) = default;
};

// Unit quaternion (x, y, z, w). The default is the identity.
struct PQuat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
  friend bool operator==(const PQuat&, const PQuat&) = default;
};

struct Pose {
  PVec3 position;
  PQuat rotation;
  friend bool operator==(const Pose&, const Pose&) = default;
};

// Names a body. Generation 0 never names a live body, so a value-initialised id is always "none", and an
// id kept after its body was removed is rejected even once the slot is reused.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return generation == 0; }
  uint64_t Packed() const { return (uint64_t{index} << 32) | generation; }
  friend auto operator<=>(const BodyId&, const BodyId&) = default;
};

enum class ShapeType { Box, Sphere, Capsule };

// One collision shape in the body's local frame. Fields that do not belong to `type` are ignored.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  PVec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
  float radius = 0.5f;                  // Sphere, Capsule
  float height = 2.0f;                  // Capsule along local Y, caps included; below 2*radius it is a sphere
  PVec3 centre;                         // offset of the shape from the body origin

  static ShapeDesc Box(PVec3 halfExtents, PVec3 centre = {}) {
    return {ShapeType::Box, halfExtents, 0.5f, 2.0f, centre};
  }
  static ShapeDesc Sphere(float radius, PVec3 centre = {}) {
    return {ShapeType::Sphere, {0.5f, 0.5f, 0.5f}, radius, 2.0f, centre};
  }
  static ShapeDesc Capsule(float radius, float height, PVec3 centre = {}) {
    return {ShapeType::Capsule, {0.5f, 0.5f, 0.5f}, radius, height, centre};
  }
  // Field by field: the factories above fill the fields a type ignores with fixed values, so two descs of
  // the same shape compare equal.
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

// One of the shapes of a body made of several (a rigid body with colliders on its children). The shape is
// scaled by the part's own scale, as a single body's is, then placed at `local` in the body's frame.
struct PartDesc {
  std::string name;  // only used to say which part a complaint is about
  ShapeDesc shape;
  PVec3 scale{1.0f, 1.0f, 1.0f};
  Pose local;
  uint64_t userData = 0;  // what ray casts, overlaps and trigger events report for this part
  friend bool operator==(const PartDesc&, const PartDesc&) = default;
};

// Static: no rigid body, moves only when teleported. Kinematic: moved by its owner each step with SetPose and
// pushes dynamic bodies out of the way. Dynamic: simulated.
enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyDesc {
  std::string name;  // only used to say which body a complaint is about
  BodyKind kind = BodyKind::Static;
  ShapeDesc shape;
  PVec3 scale{1.0f, 1.0f, 1.0f};
  // When not empty the body is these parts instead of `shape` and `scale`: its mass is shared between them
  // by volume, so its centre of mass is where they put it rather than at the body origin. Never a trigger.
  std::vector<PartDesc> parts;
  Pose pose;
  float mass = 1.0f;          // Dynamic only; must be > 0
  float linearDrag = 0.0f;    // per step: v *= 1 / (1 + linearDrag * dt)
  float angularDrag = 0.05f;  // per step: w *= 1 / (1 + angularDrag * dt)
  bool useGravity = true;
  bool trigger = false;  // reports overlaps, never pushes nor is pushed
  bool enabled = true;   // a disabled body is out of the world: no contacts, no query hits
  // A static body that still meets other static bodies while the world leaves static pairs out (see
  // PhysicsWorld::SetStaticPairs): one the game counts as carried by a body even while it is static.
  bool meetsStatic = false;
  uint32_t layer = 0;  // 0..31
  uint64_t userData = 0;
};

enum class QueryTriggers { Include, Ignore };

struct RayHit {
  BodyId body;
  uint64_t userData = 0;  // of the part hit, for a body made of parts
  PVec3 point;
  PVec3 normal;  // unit, pointing out of the surface that was hit
  float distance = 0.0f;
};

// A body an overlap query met; for a body made of parts, one per part met, with that part's user data.
struct QueryHit {
  BodyId body;
  uint64_t userData = 0;
  friend auto operator<=>(const QueryHit&, const QueryHit&) = default;
};

enum class ContactPhase { Enter, Stay, Exit };

// One trigger overlap event. `trigger` is always a trigger body; when both are triggers it is the one with
// the lower id. A body made of parts has one pair per part that touches, carrying that part's user data. User
// data is captured while the pair overlapped, so an Exit caused by removal still carries the removed body's
// user data (its id is then stale and is rejected by every call).
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  BodyId trigger;
  BodyId other;
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
};

struct MoveResult {
  PVec3 newPos;
  bool grounded = false;        // a short downward sweep after the move met a walkable surface
  bool hitWall = false;         // the move was blocked by a surface that is neither floor nor ceiling
  uint64_t groundUserData = 0;  // the user data of the walkable surface under it, when grounded
};

}  // namespace qh::physics
