/*
 * Each button passes its own floor to the lift controller, which ignores the press while `used`
 * marks it busy.
 */
#include "building/lift_buttons.h"

#include "platform/core/report.h"

namespace qh {

void LiftButtonCall::CallLift() {
  if (LiftController* lift = Need(*this, liftController, "liftController")) lift->CallCabin(floor);
}

void LiftButtonCall::Describe(TypeBuilder<LiftButtonCall>& t) {
  t.Field("liftController", &LiftButtonCall::liftController)
      .Field("floor", &LiftButtonCall::floor)
      .Operation("CallLift", &LiftButtonCall::CallLift);
}

// Unlike a landing call, GoCabin first shuts the cabin and departure doors, and it marks the ride
// as chosen inside.
void LiftButtonInside::GoLift() {
  if (LiftController* lift = Need(*this, liftController, "liftController")) lift->GoCabin(floor);
}

void LiftButtonInside::Describe(TypeBuilder<LiftButtonInside>& t) {
  t.Field("liftController", &LiftButtonInside::liftController)
      .Field("floor", &LiftButtonInside::floor)
      .Operation("GoLift", &LiftButtonInside::GoLift);
}

}  // namespace qh
