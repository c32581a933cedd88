#include "platform/kit/fps_walker.h"

#include <algorithm>

#include "platform/core/engine_log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/kit/fps_input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh {
namespace {
// Pressing down a little while grounded keeps the capsule on slopes and steps going down.
constexpr float kStickToGround = 2;
}  // namespace

void FPSWalker::FixedUpdate() {
  // Straight from the input system: the physics step comes before the frame's input component has read.
  const InputSystem& in = InputSystem::Of(engine());
  inputX = Clamp(in.move().x, -1, 1);
  inputY = Clamp(in.move().y, -1, 1);
  // Sprinting is one of the player's controls; a walker without them only walks.
  const bool sprintHeld = GetComponent<FPSInput>() && in.GetButton("Sprint");
  sprintActive = sprintHeld && inputY > 0 && grounded && !proneMove;

  auto* capsule = GetComponent<CapsuleCollider>();
  if (!capsule || !capsule->isActiveAndEnabled()) return;
  const float dt = engine().time().deltaTime;
  Vec3 forward = transform().forward();
  forward.y = 0;
  forward = forward.Normalized();
  Vec3 right = Cross(Vec3::up(), forward);
  Vec3 wish = right * inputX + forward * inputY;
  if (wish.Length() > 1) wish = wish.Normalized();
  wish *= sprintActive ? sprintSpeed : walkSpeed;

  if (grounded)
    fallSpeed = kStickToGround;
  else
    fallSpeed = std::min(fallSpeed + gravity * dt, maxFallSpeed);
  // The body's drag damps the walker's own motion as it damps a simulated body's: a high drag (a scripted
  // move holding the player) stops him where he is, falling included.
  const Rigidbody* body = GetComponent<Rigidbody>();
  const float damping = body ? Clamp01(1 - body->drag * dt) : 1;
  fallSpeed *= damping;
  Vec3 delta = (wish * damping + Vec3::up() * -fallSpeed) * dt;

  Vec3 before = transform().position();
  PhysicsSystem& physics = PhysicsSystem::Of(engine());
  RideGround(physics, *capsule);
  auto moved = physics.MoveCapsule(*capsule, delta, skin);
  if (!moved) {
    if (!capsule->body().IsNone())
      EngineError(engine(), "walker on \"" + gameObject().Path() + "\": " + physics.world().LastError());
    return;
  }
  grounded = moved->grounded;
  if (grounded) fallSpeed = 0;
  Collider* ground = grounded ? PhysicsSystem::FromUserData(moved->groundUserData) : nullptr;
  ground_ = ground;
  if (ground) groundAt_ = ground->transform().position();
  velocity = dt > 0 ? (transform().position() - before) / dt : Vec3{};
}

void FPSWalker::RideGround(PhysicsSystem& physics, CapsuleCollider& capsule) {
  Collider* ground = ground_.get();
  if (!ground || !ground->isActiveAndEnabled()) return;
  const Vec3 carry = ground->transform().position() - groundAt_;
  if (carry.SqrLength() == 0) return;
  // The floor has moved since the world last saw it (the lift moves its cabin in the frame step): put it
  // where it is now, so the carry is swept against the floor as it stands.
  physics.SyncCollider(*ground);
  physics.MoveCapsule(capsule, carry, skin);
}

void FPSWalker::Describe(TypeBuilder<FPSWalker>& t) {
  t.Field("walkSpeed", &FPSWalker::walkSpeed)
      .Field("sprintSpeed", &FPSWalker::sprintSpeed)
      .Field("gravity", &FPSWalker::gravity)
      .Field("maxFallSpeed", &FPSWalker::maxFallSpeed)
      .Field("skin", &FPSWalker::skin)
      .Field("grounded", &FPSWalker::grounded)
      .Field("sprintActive", &FPSWalker::sprintActive)
      .Field("proneMove", &FPSWalker::proneMove)
      .Field("hideWeapon", &FPSWalker::hideWeapon)
      .Field("holdingObject", &FPSWalker::holdingObject)
      .Field("inputX", &FPSWalker::inputX)
      .Field("inputY", &FPSWalker::inputY)
      .Field("fallSpeed", &FPSWalker::fallSpeed)
      .Field("velocity", &FPSWalker::velocity);
}

}  // namespace qh
