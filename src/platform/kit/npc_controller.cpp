/*
 * Steers a hunting character once per physics step: find a target, turn to it on the level, then
 * either strike or step closer. Distance is measured without height, so a target straight above
 * counts as within reach.
 */
#include "platform/kit/npc_controller.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/kit/fps_player.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh {
namespace {
// How far a character keeps off what it walks against.
constexpr float kSkin = 0.02f;
}  // namespace

void NpcController::FixedUpdate() {
  // Cleared before the early returns, so it drops as soon as the hunt stops or the target is lost.
  attacking = false;
  if (!huntPlayer) return;
  if (!target)
    if (GameObject* p = engine().FindWithTag("Player")) target = &p->transform();
  if (!target) return;

  Vec3 to = target->position() - transform().position();
  to.y = 0;
  float distance = to.Length();
  // A target at the same spot gives no direction to look in, so the old rotation stays.
  if (distance > 1e-4f) transform().SetRotation(Quat::LookRotation(to));
  double now = engine().time().time;
  if (distance <= attackRange) {
    attacking = true;
    // The first blow falls at once because lastAttack_ starts far in the past; later ones wait out
    // attackInterval, even if the target left and came back.
    if (now - lastAttack_ >= attackInterval) {
      lastAttack_ = now;
      ++attacks;
      if (auto* player = target->GetComponentInParent<FPSPlayer>()) player->ApplyDamage(attackDamage);
    }
    return;
  }
  // Stops at the edge of reach: at distance 1.41 with range 1.4 the step is 0.01, not the full
  // 0.03 of a 0.02 s step.
  float step = std::min(walkSpeed * engine().time().deltaTime, distance - attackRange);
  Vec3 delta = to / distance * step;
  auto* capsule = GetComponent<CapsuleCollider>();
  if (capsule && capsule->isActiveAndEnabled()) {
    if (PhysicsSystem::Of(engine()).MoveCapsule(*capsule, delta, kSkin)) return;
  }
  transform().SetPosition(transform().position() + delta);
}

void NpcController::Describe(TypeBuilder<NpcController>& t) {
  t.Field("huntPlayer", &NpcController::huntPlayer)
      .Field("target", &NpcController::target)
      .Field("walkSpeed", &NpcController::walkSpeed)
      .Field("attackRange", &NpcController::attackRange)
      .Field("attackDamage", &NpcController::attackDamage)
      .Field("attackInterval", &NpcController::attackInterval)
      .Field("attacking", &NpcController::attacking)
      .Field("attacks", &NpcController::attacks);
}

}  // namespace qh
