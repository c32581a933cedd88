#include "building/register_building.h"

#include "building/disable_lift.h"
#include "building/floor_audio.h"
#include "building/lift_buttons.h"
#include "building/lift_controller.h"
#include "building/sounds_on_floor.h"

namespace qh {

void RegisterBuildingTypes() {
  RegisterType<VolumeAndAuido>();
  RegisterType<FloorAudio>();
  RegisterType<SoundsOnFloor>();
  RegisterType<Lift>();
  RegisterType<LiftController>();
  RegisterType<LiftButtonCall>();
  RegisterType<LiftButtonInside>();
  RegisterType<DisableLift>();
}

}  // namespace qh
