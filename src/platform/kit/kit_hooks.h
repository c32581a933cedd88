#pragma once
// What the first-person kit hands the game at a weapon hit on something the kit does not know. The kit's
// hooks themselves (that hit, the strength of a death impulse, a weapon pickup) are slots of the engine's
// hook table, engine.hooks(); the kit never includes game code.
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace qh {

class Collider;

// A melee (or other) weapon hit that landed on an object none of the kit's own target kinds took.
struct KitWeaponHit {
  GameObject* object = nullptr;  // the hit collider's object
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 direction{};  // unit, from the attacker towards the hit
  float damage = 0;
  Ref<GameObject> attacker;
};

}  // namespace qh
