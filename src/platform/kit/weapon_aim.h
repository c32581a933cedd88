#pragma once
// Places the weapon in hand: it follows its rest position, lowered by the switch offset while weapons are
// being swapped, and it knows whether a reload is under way. Sits on the player object.
#include "platform/core/describe.h"

namespace qh {

class WeaponBehavior;

class WeaponAim : public Behaviour {
  QH_OBJECT(WeaponAim, Behaviour)
 public:
  bool reloading = false;
  float switchMove = 0;    // metres the weapon is lowered by, while switching
  Ref<Transform> gun;      // the weapon in hand
  Ref<GameObject> gunObj;  // its object
  Ref<WeaponBehavior> weaponBehavior;
  float settleSpeed = 10;  // how fast the weapon eases back to its place, per second

  static void Describe(TypeBuilder<WeaponAim>& t);

 protected:
  void LateUpdate() override;
};

}  // namespace qh
