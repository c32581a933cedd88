/*
 * Eases the held weapon towards its rest position plus the switch offset in LateUpdate, and leaves
 * it alone unless gun and weaponBehavior are the same object.
 */
#include "platform/kit/weapon_aim.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon_behavior.h"

namespace qh {

void WeaponAim::LateUpdate() {
  if (!gun || !weaponBehavior || gun.get() != &weaponBehavior->transform()) return;
  Vec3 target = weaponBehavior->restPosition + Vec3{0, switchMove, 0};
  // Share of the remaining gap closed this frame: 0.2 at 0.02 s and speed 10. The cap at 1 keeps a
  // long frame from overshooting.
  float k = std::min(1.f, engine().time().deltaTime * settleSpeed);
  gun->SetLocalPosition(Lerp(gun->localPosition(), target, k));
}

void WeaponAim::Describe(TypeBuilder<WeaponAim>& t) {
  t.Field("reloading", &WeaponAim::reloading)
      .Field("switchMove", &WeaponAim::switchMove)
      .Field("gun", &WeaponAim::gun)
      .Field("gunObj", &WeaponAim::gunObj)
      .Field("weaponBehavior", &WeaponAim::weaponBehavior)
      .Field("settleSpeed", &WeaponAim::settleSpeed);
}

}  // namespace qh
