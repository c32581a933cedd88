#pragma once
// A character the player's weapons can hurt and kill. At death its listeners hear `onDeath`, its body goes
// limp (the rigid body turns dynamic, as a ragdoll would) and, 0.02 s later, it takes the blow's impulse:
// attack direction × attack force × the game's multiplier (1 for explosions, which never ask the game).
#include "platform/core/describe.h"
#include "platform/physics/colliders.h"

namespace qh {

class CharacterDamage : public Behaviour {
  QH_OBJECT(CharacterDamage, Behaviour)
 public:
  static constexpr float kDeathImpulseDelay = 0.02f;

  float hitPoints = 100;
  bool dead = false;
  Event onDeath;
  Ref<Rigidbody> body;  // the body that goes limp; its own if unset
  Vec3 attackDir{};     // of the last blow, unit
  float attackForce = 0;
  bool lastHitByPlayer = false;
  Vec3 deathImpulse{};  // what the death impulse gave, once given

  // One blow: `hitBody` is the part that was hit (the own body if none), `bodyForce` the blow's force.
  void ApplyDamage(float damage, Vec3 direction, Vec3 attackerPosition, Ref<Transform> attacker,
                   bool isPlayer, bool isExplosion, Ref<Rigidbody> hitBody, float bodyForce);

  static void Describe(TypeBuilder<CharacterDamage>& t);

 protected:
  void Awake() override;

 private:
  void Die(bool fromExplosion, Ref<Rigidbody> hitBody);
  Routine DeathImpulse(Ref<Rigidbody> hitBody, bool fromExplosion);
};

}  // namespace qh
