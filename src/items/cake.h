#pragma once
// The birthday flat's cake: on the first visit the cake is there to take; the guests wait for it, and when
// the player comes back with it in hand it is taken from him (a few seconds later it drops from his hands and
// is gone) and the party starts. The room switch asks which of the flat's objects to show.
#include "platform/core/describe.h"

namespace qh {

class BoxCollider;
class RotateDoor;

class CakeIsFake : public Behaviour {
  QH_OBJECT(CakeIsFake, Behaviour)

 public:
  static constexpr int kCakeWeapon = 15;  // the weapon slot of the cake

  bool firstBell = false;  // the flat has been switched on once
  bool haveCake = false;   // the cake has been brought
  Ref<BoxCollider> cake;   // the collider of the cake to pick up; enabled at the first visit

  // Asked each time the flat is switched on: whether the cake is (now) back.
  bool HaveCake();
  Routine CakeDrop();

  static void Describe(TypeBuilder<CakeIsFake>& t);
};

// On the cake to pick up: once it is gone (taken), the flat's door no longer puts the weapon away and its
// bell opens the door for good at the next answer.
class TakeCake : public Behaviour {
  QH_OBJECT(TakeCake, Behaviour)

 public:
  Ref<RotateDoor> door;

  static void Describe(TypeBuilder<TakeCake>& t);

 protected:
  void OnDisable() override;
};

}  // namespace qh
