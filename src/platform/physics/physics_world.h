#pragma once

// The physics world: bodies, one fixed step at a time, trigger events, ray casts and overlap queries, and the
// player's capsule movement. Built on Bullet, which stays behind this header.
//
// Errors: calls that can fail return false / an empty optional / a none id and leave a message naming the
// body and the field in LastError(). Nothing here throws or aborts on bad input.
//
// Trigger events: Step() compares the exact shape overlaps after the step with those after the previous step.
// Removing, disabling, re-layering or un-triggering a body therefore yields its Exit events in the Contacts()
// of the next Step(), never immediately. A body disabled and re-enabled between two steps while still
// overlapping simply keeps its Stay.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics_types.h"

namespace qh::physics {

inline constexpr PVec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- bodies ---------------------------------------------------------------------------------------------
  BodyId CreateBody(const BodyDesc& desc);  // none id on bad input
  bool RemoveBody(BodyId id);
  bool IsAlive(BodyId id) const;
  size_t BodyCount() const;

  // Kinematic: moved to the pose during the next step, pushing dynamic bodies on the way.
  // Static and dynamic: teleported (a dynamic body keeps its velocity).
  bool SetPose(BodyId id, const Pose& pose);
  // Jumps without pushing anything, for every kind.
  bool Teleport(BodyId id, const Pose& pose);
  std::optional<Pose> GetPose(BodyId id) const;

  // Switching rebuilds the body in place: same id, pose, shape and flags. A body turning dynamic starts at
  // rest; one leaving dynamic forgets its velocity.
  bool SetKind(BodyId id, BodyKind kind);
  std::optional<BodyKind> GetKind(BodyId id) const;
  // A body turns into one of parts, or changes its parts; SetShape turns it back into a single shape.
  bool SetShape(BodyId id, const ShapeDesc& shape);
  bool SetParts(BodyId id, const std::vector<PartDesc>& parts);
  bool SetScale(BodyId id, PVec3 scale);

  bool SetMass(BodyId id, float mass);
  bool SetLinearDrag(BodyId id, float drag);
  bool SetAngularDrag(BodyId id, float drag);
  bool SetUseGravity(BodyId id, bool use);

  // Dynamic bodies only.
  bool SetVelocity(BodyId id, PVec3 velocity);
  bool SetAngularVelocity(BodyId id, PVec3 radiansPerSecond);
  bool AddImpulse(BodyId id, PVec3 impulse);  // velocity += impulse / mass, at once
  // Torque impulse about an axis given in the body's own frame; angular velocity changes at once.
  bool AddRelativeTorqueImpulse(BodyId id, PVec3 torqueImpulse);
  // Kinematic bodies report the velocity implied by their last move.
  std::optional<PVec3> GetVelocity(BodyId id) const;
  std::optional<PVec3> GetAngularVelocity(BodyId id) const;
  // Whether the step moves the body: false for a dynamic body that came to rest and fell asleep (until
  // something touches, pushes or teleports it) and for static bodies.
  std::optional<bool> IsAwake(BodyId id) const;
  // The simulated bodies awake now, the only ones a step can have moved (in no set order; `out` is
  // refilled).
  void AwakeBodies(std::vector<BodyId>& out) const;

  bool SetTrigger(BodyId id, bool trigger);
  bool SetMeetsStatic(BodyId id, bool meets);  // see BodyDesc::meetsStatic
  bool SetEnabled(BodyId id, bool enabled);
  bool SetLayer(BodyId id, uint32_t layer);
  std::optional<bool> IsEnabled(BodyId id) const;
  std::optional<uint32_t> GetLayer(BodyId id) const;
  std::optional<uint64_t> GetUserData(BodyId id) const;

  // --- world ----------------------------------------------------------------------------------------------
  bool SetLayersInteract(uint32_t a, uint32_t b, bool interact);
  bool LayersInteract(uint32_t a, uint32_t b) const;  // false for layers out of range
  bool SetGravity(PVec3 gravity);
  // Whether a static trigger reports a static body touching it (on by default). A game that wants a moving
  // body in every trigger pair turns it off, and then two static bodies are never a pair at all: a level's
  // volumes against its walls cost its steps nothing (but for bodies that meet static ones all the same).
  // Pairs already touching end (with an Exit) or are found again on the next step.
  void SetStaticPairs(bool report);
  bool StaticPairs() const;

  // One fixed step of dt seconds: drag, then Bullet's step, then trigger overlaps.
  bool Step(float dt);
  // Trigger events produced by the last Step(), Exits first, then Enters, then Stays.
  const std::vector<ContactEvent>& Contacts() const;

  // --- queries
  // ---------------------------------------------------------------------------------------------- `dir` need
  // not be unit length. Rays starting inside a shape do not hit that shape.
  std::optional<RayHit> RaycastNearest(PVec3 origin, PVec3 dir, float maxDist,
                                       uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include) const;
  // One hit per body (per part of a body made of parts), nearest first.
  std::vector<RayHit> RaycastAll(PVec3 origin, PVec3 dir, float maxDist, uint32_t layerMask = kAllLayers,
                                 QueryTriggers triggers = QueryTriggers::Include) const;
  // Bodies whose shapes touch the sphere, sorted by id.
  std::vector<BodyId> OverlapSphere(PVec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Include) const;
  // The same, with one hit per part met of a body made of parts; sorted by id, then user data.
  std::vector<QueryHit> OverlapSphereHits(PVec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Include) const;

  // Collide-and-slide for the player's body: sweeps its shape along desiredDelta against non-trigger bodies
  // its layer interacts with (minus those on layers in ignoreLayers), keeps `skin` metres off every surface,
  // slides along what it meets for up to three legs, then moves the body to the result (kinematic bodies as
  // with SetPose, others teleported). Rotation is kept.
  std::optional<MoveResult> MoveCapsule(BodyId id, PVec3 desiredDelta, float skin, uint32_t ignoreLayers = 0);

  const std::string& LastError() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qh::physics
