#pragma once
// What the kit needs of the player's weapon inventory, which the game provides: its slots, the carrying
// limit, and taking a weapon into the hand. The kit's pickups reach the scene's inventory through this.
#include "platform/core/describe.h"

namespace qh {

class WeaponBehavior;

class WeaponInventory : public Behaviour {
  QH_OBJECT(WeaponInventory, Behaviour)
 public:
  virtual int SlotCount() const = 0;
  // The weapon of slot i, or null.
  virtual WeaponBehavior* SlotWeapon(int slot) const = 0;
  virtual int CurrentSlot() const = 0;
  virtual int TotalWeapons() const = 0;
  virtual int MaxWeapons() const = 0;
  virtual void RecountWeapons() = 0;
  // Starts the switch to the slot.
  virtual void TakeIntoHand(int slot) = 0;
  // Drops the slot's weapon as the player would; returns the dropped copy, if any.
  virtual GameObject* DropSlot(int slot) = 0;

  static void Describe(TypeBuilder<WeaponInventory>&) {}
};

}  // namespace qh
