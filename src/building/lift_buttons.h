#pragma once
// The lift's buttons, used by looking at them and pressing "Use": one on each landing calls the cabin to that
// floor, one per floor inside the cabin sends it there.
#include "building/lift_controller.h"
#include "items/usable_item.h"

namespace qh {

class LiftButtonCall : public UsableItem {
  QH_OBJECT(LiftButtonCall, UsableItem)

 public:
  Ref<LiftController> liftController;
  int floor = 0;  // the floor the button stands on

  void Use() override { CallLift(); }
  void CallLift();

  static void Describe(TypeBuilder<LiftButtonCall>& t);
};

class LiftButtonInside : public UsableItem {
  QH_OBJECT(LiftButtonInside, UsableItem)

 public:
  Ref<LiftController> liftController;
  int floor = 0;  // the floor the button sends the cabin to

  void Use() override { GoLift(); }
  void GoLift();

  static void Describe(TypeBuilder<LiftButtonInside>& t);
};

}  // namespace qh
