#pragma once
// The kit's hit and blast effects, on the player: what a weapon's impact shows where it lands. Only the
// explosion effect is here, a look without harm (no damage, no push): a copy of its template shown at a point
// and removed after `effectLifetime` seconds, so repeated effects do not pile up in the scene.
#include "platform/core/describe.h"

namespace qh {

class WeaponEffects : public Behaviour {
  QH_OBJECT(WeaponEffects, Behaviour)
 public:
  Ref<GameObject> explosion;  // the effect's template, a prefab
  float effectLifetime = 3;   // seconds of scaled time a shown effect stays; 0 keeps it
  int explosionsShown = 0;

  // Shows the explosion effect at a world point, unturned; without a template, says so and shows nothing.
  void ExplosionEffect(Vec3 position);

  static void Describe(TypeBuilder<WeaponEffects>& t);
};

}  // namespace qh
