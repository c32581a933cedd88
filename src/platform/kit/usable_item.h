#pragma once
// What the player can use by looking at it and pressing "Use": the base of the game's usable things (keys,
// locks, panels, valves, ladders). The kit's interaction ray calls Use() through the virtual slot.
#include "platform/core/describe.h"

namespace qh {

// The scenes put everything the interaction ray may use on this layer.
inline constexpr int kInteractionLayer = 13;

// What the crosshair shows.
QH_ENUM(Reticle, None, Aim, Pickup, Ladder, LockedLadder)

class UsableItem : public Behaviour {
  QH_OBJECT(UsableItem, Behaviour)
 public:
  virtual void Use() {}
  // The reticle while the ray rests on this item; a ladder shows its own.
  virtual Reticle ReticleShown() const { return Reticle::Pickup; }

  static void Describe(TypeBuilder<UsableItem>& t);
};

}  // namespace qh
