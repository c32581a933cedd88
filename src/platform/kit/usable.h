#pragma once
// What the kit's interaction ray can use: the ray finds one of these on the object in front of the player and
// calls Use() through the virtual slot, once per press of "Use". The game derives its usable things from it;
// the kit knows nothing more of them.
#include "platform/core/describe.h"

namespace qh {

// The scenes put everything the interaction ray may use on this layer.
inline constexpr int kInteractionLayer = 13;

// What the crosshair shows.
enum class Reticle { None, Aim, Pickup, Ladder, LockedLadder };

class Usable : public Behaviour {
  QH_OBJECT(Usable, Behaviour)
 public:
  virtual void Use() = 0;
  // The reticle while the ray rests on this item; a ladder shows its own.
  virtual Reticle ReticleShown() const { return Reticle::Pickup; }

  static void Describe(TypeBuilder<Usable>& t);
};

}  // namespace qh
