/*
 * Turns a pickup into an owned, fully supplied weapon. PickUpItem finds the scene's inventory and
 * the slot's weapon, makes room if the limit requires it, marks the weapon owned and switches to
 * it, then plays the sound, runs the engine's hook and fires the event. OnTriggerEnter is the
 * touch route into the same method. Each false return comes before the weapon is changed.
 */
#include "platform/kit/weapon_pickup.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/engine_log.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/kit/weapon_inventory.h"
#include "platform/physics/colliders.h"

namespace qh {

bool WeaponPickup::PickUpItem() {
  auto* inventory = engine().FindObjectOfType<WeaponInventory>();
  if (!inventory) {
    EngineError(engine(),
                "weapon pickup on \"" + gameObject().Path() + "\": the scene has no weapon inventory");
    return false;
  }
  WeaponBehavior* weapon = inventory->SlotWeapon(weaponNumber);
  if (!weapon) {
    EngineError(engine(), "weapon pickup on \"" + gameObject().Path() + "\": weaponNumber " +
                              std::to_string(weaponNumber) + " is not a slot of the inventory (it has " +
                              std::to_string(inventory->SlotCount()) + ")");
    return false;
  }
  // Read before any drop or recount, because the hook below is given the total as it stood before
  // this pick-up.
  const int totalBefore = inventory->TotalWeapons();
  if (weapon->haveWeapon) {
    weapon->ammo = weapon->maxAmmo;
  } else {
    // Weapons that do not count toward the limit skip this check. The one in hand must itself
    // count, or dropping it would free no place.
    if (weapon->addsToTotalWeaps && totalBefore >= inventory->MaxWeapons()) {
      WeaponBehavior* inHand = inventory->SlotWeapon(inventory->CurrentSlot());
      if (!inHand || !inHand->droppable || !inHand->addsToTotalWeaps) return false;
      inventory->DropSlot(inventory->CurrentSlot());
    }
    weapon->haveWeapon = true;
    weapon->ammo = weapon->maxAmmo;
    // Ownership is set first so that the recount can include the new weapon.
    inventory->RecountWeapons();
    inventory->TakeIntoHand(weaponNumber);
  }
  if (pickupSound)
    if (FPSPlayer* player = FindPlayer(engine()))
      if (auto* source = player->GetComponent<AudioSource>()) source->PlayOneShot(pickupSound.get());
  EngineHooks& hooks = engine().hooks();
  if (hooks.weaponPickedUp) hooks.weaponPickedUp(*inventory, totalBefore);
  onPickedUp.Invoke();
  // Removal comes last, after the hook and event have run.
  if (removeOnUse) engine().Destroy(&gameObject());
  return true;
}

void WeaponPickup::OnTriggerEnter(Collider& other) {
  if (pickUpOnTouch && other.CompareTag("Player")) PickUpItem();
}

void WeaponPickup::Describe(TypeBuilder<WeaponPickup>& t) {
  t.Field("weaponNumber", &WeaponPickup::weaponNumber)
      .Field("pickUpOnTouch", &WeaponPickup::pickUpOnTouch)
      .Field("removeOnUse", &WeaponPickup::removeOnUse)
      .Field("pickupSound", &WeaponPickup::pickupSound)
      .Field("onPickedUp", &WeaponPickup::onPickedUp)
      .Operation("PickUpItem", &WeaponPickup::PickUpItem);
}

}  // namespace qh
