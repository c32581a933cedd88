#pragma once
// A weapon lying in the world (or shown in the selector wheel). Picked up by looking at it and pressing
// "Use", by the selector's choice, or by walking into it when `pickUpOnTouch` is set: its slot's weapon
// becomes owned and is taken into the hand, the game's pickup hook runs, and the pickup removes itself.
// A weapon already owned only refills its ammunition. With the carrying limit reached, the weapon in hand
// is dropped to make room when it can be; otherwise the pickup stays where it is.
#include "platform/core/describe.h"

namespace qh {

class AudioClip;

class WeaponPickup : public Behaviour {
  QH_OBJECT(WeaponPickup, Behaviour)
 public:
  int weaponNumber = 0;        // the inventory slot this pickup fills
  bool pickUpOnTouch = false;  // dropped weapons leave this off, or they would be picked up at once
  bool removeOnUse = true;
  Ref<AudioClip> pickupSound;
  // After a pick-up that put the weapon into the inventory (or refilled it): what the scene ties to
  // finding this weapon.
  Event onPickedUp;

  // Returns whether the weapon entered the inventory (or refilled it).
  bool PickUpItem();

  static void Describe(TypeBuilder<WeaponPickup>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace qh
