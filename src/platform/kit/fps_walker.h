#pragma once
// Moves the player's capsule each physics step from the move stick: walking, sprinting, falling, and sliding
// along walls, and riding what it stands on when that moves (the lift's cabin floor). Sits on the player
// object beside its CapsuleCollider and kinematic Rigidbody.
#include "platform/core/describe.h"

namespace qh {

class Collider;
class CapsuleCollider;
class PhysicsSystem;

class FPSWalker : public Behaviour {
  QH_OBJECT(FPSWalker, Behaviour)
 public:
  float walkSpeed = 4;    // metres per second
  float sprintSpeed = 7;  // metres per second, forward only
  float gravity = 20;     // metres per second squared
  float maxFallSpeed = 30;
  float skin = 0.02f;  // kept off every surface

  bool grounded = false;
  bool sprintActive = false;  // sprinting this step
  bool proneMove = false;
  bool hideWeapon = false;     // somewhere narrow: no weapon may be taken out
  bool holdingObject = false;  // carrying something in the hands
  float inputX = 0;            // stick right, -1..1
  float inputY = 0;            // stick forward, -1..1; positive when moving forward
  float fallSpeed = 0;         // downwards, metres per second
  Vec3 velocity{};             // of the last step

  static void Describe(TypeBuilder<FPSWalker>& t);

 protected:
  void FixedUpdate() override;

 private:
  void RideGround(PhysicsSystem& physics, CapsuleCollider& capsule);
  // The floor stood on at the last step and where it was then: a floor that has moved since carries the
  // capsule along before the step's own move.
  Ref<Collider> ground_;
  Vec3 groundAt_{};
};

}  // namespace qh
