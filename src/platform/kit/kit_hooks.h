#pragma once
// The few places where the first-person kit hands over to the game: a weapon hit on something the kit does
// not know, the strength of a death impulse, and a weapon pickup. The kit never includes game code; the game
// installs these at registration (Defaults) or on one engine (Of).
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace qh {

class Collider;
class WeaponInventory;

// A melee (or other) weapon hit that landed on an object none of the kit's own target kinds took.
struct KitWeaponHit {
  GameObject* object = nullptr;  // the hit collider's object
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 direction{};  // unit, from the attacker towards the hit
  float damage = 0;
  Ref<GameObject> attacker;
};

struct KitHooks {
  // What the hit does is the game's affair; the weapon swings the same either way.
  std::function<void(const KitWeaponHit& hit)> weaponHit;
  // How many times its normal strength a killed character's death impulse is. Never asked for explosions.
  std::function<float(Engine& engine)> deathImpulseMultiplier;
  // After a pickup put its weapon into `inventory`; totalBefore is the inventory's count before it.
  std::function<void(WeaponInventory& inventory, int totalBefore)> weaponPickedUp;

  // The hooks of this engine: a copy of Defaults() made the first time the engine asks.
  static KitHooks& Of(Engine& engine);
  // What every engine starts with; the game fills it in at registration.
  static KitHooks& Defaults();
};

}  // namespace qh
