/*
 * Shows a copy of the explosion template at a point, counts it and schedules its removal; a
 * missing template ends the call before anything is counted.
 */
#include "platform/kit/weapon_effects.h"

#include "platform/core/report.h"

namespace qh {

void WeaponEffects::ExplosionEffect(Vec3 position) {
  const GameObject* shown = Need(*this, explosion, "explosion");
  if (!shown) return;
  GameObject& copy = engine().Instantiate(*shown, position, Quat::Identity());
  ++explosionsShown;
  // The delayed Destroy targets the copy, leaving the template untouched.
  if (effectLifetime > 0) engine().Destroy(&copy, effectLifetime);
}

void WeaponEffects::Describe(TypeBuilder<WeaponEffects>& t) {
  QH_FIELDS(t, explosion, effectLifetime, explosionsShown);
  t.Operation("ExplosionEffect", &WeaponEffects::ExplosionEffect);
}

}  // namespace qh
