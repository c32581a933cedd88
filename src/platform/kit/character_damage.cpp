/*
 * Carries a blow from lost hit points to a delayed push on the body. ApplyDamage stores the blow's
 * direction and force in fields, Die hands the body to physics and starts a coroutine, and the
 * coroutine reads those fields after its wait. Because ApplyDamage ignores a dead character, a
 * later hit cannot replace the fatal blow in between.
 */
#include "platform/kit/character_damage.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/kit/npc_controller.h"

namespace qh {

void CharacterDamage::Awake() {
  if (!body.assigned()) body = GetComponent<Rigidbody>();
}

void CharacterDamage::ApplyDamage(float damage, Vec3 direction, Vec3, Ref<Transform>, bool isPlayer,
                                  bool isExplosion, Ref<Rigidbody> hitBody, float bodyForce) {
  if (dead) return;
  hitPoints -= damage;
  attackDir = direction.Normalized();
  attackForce = bodyForce;
  lastHitByPlayer = isPlayer;
  if (hitPoints <= 0) Die(isExplosion, hitBody);
}

void CharacterDamage::Die(bool fromExplosion, Ref<Rigidbody> hitBody) {
  dead = true;
  if (auto* ai = GetComponent<NpcController>()) ai->SetEnabled(false);
  if (body) {
    body->useGravity = true;
    body->SetIsKinematic(false);
  }
  // A blow that names no part pushes the character's own body. If that is unset too, the coroutine
  // still records deathImpulse but pushes nothing.
  if (!hitBody) hitBody = body;
  StartCoroutine(DeathImpulse(hitBody, fromExplosion));
  onDeath.Invoke();
}

Routine CharacterDamage::DeathImpulse(Ref<Rigidbody> hitBody, bool fromExplosion) {
  co_await Seconds(kDeathImpulseDelay);
  float multiplier = 1;
  EngineHooks& hooks = engine().hooks();
  // Without a hook the multiplier stays 1. A force of 10 with a multiplier of 2 gives an impulse
  // of length 20, since attackDir is a unit vector.
  if (!fromExplosion && hooks.deathImpulseMultiplier) multiplier = hooks.deathImpulseMultiplier(engine());
  deathImpulse = attackDir * attackForce * multiplier;
  if (hitBody) hitBody->AddForce(deathImpulse, ForceMode::Impulse);
}

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
  t.Field("hitPoints", &CharacterDamage::hitPoints)
      .Field("dead", &CharacterDamage::dead)
      .Field("onDeath", &CharacterDamage::onDeath)
      .Field("body", &CharacterDamage::body)
      .Field("attackDir", &CharacterDamage::attackDir)
      .Field("attackForce", &CharacterDamage::attackForce)
      .Field("lastHitByPlayer", &CharacterDamage::lastHitByPlayer)
      .Field("deathImpulse", &CharacterDamage::deathImpulse)
      .Operation("ApplyDamage", &CharacterDamage::ApplyDamage);
}

}  // namespace qh
