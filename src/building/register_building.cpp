/*
 * Enters the building's records, components and enums in the class table in one call. The
 * scene-facing names of the enum values are spelled out here by hand, while each class brings its
 * own Describe.
 */
#include "building/register_building.h"

#include "building/disable_lift.h"
#include "building/door.h"
#include "building/door_bell.h"
#include "building/enable_after_time.h"
#include "building/enable_objects.h"
#include "building/floor_audio.h"
#include "building/lift_buttons.h"
#include "building/lift_controller.h"
#include "building/o_tween.h"
#include "building/object_switches.h"
#include "building/open_door.h"
#include "building/rotate_door.h"
#include "building/sounds_on_floor.h"

namespace qh {

void RegisterBuildingTypes() {
  RegisterType<VolumeAndAuido>();
  RegisterType<FloorAudio>();
  RegisterType<SoundsOnFloor>();
  // A plain record rather than a component, entered ahead of LiftController, which holds a list of
  // them.
  RegisterType<Lift>();
  RegisterType<LiftController>();
  RegisterType<LiftButtonCall>();
  RegisterType<LiftButtonInside>();
  RegisterType<DisableLift>();
  // These numbers repeat the values in the EaseType declaration, so a new or renumbered easing has
  // to be changed in both places.
  RegisterEnum<EaseType>("EaseType", {{"Linear", 0},
                                      {"CubicIn", 1},
                                      {"CubicOut", 2},
                                      {"BounceIn", 3},
                                      {"BounceOut", 4},
                                      {"ElasticIn", 5},
                                      {"ElasticOut", 6}});
  // V3 comes before V2 here, as in the declaration: 1 means three components and 2 means two.
  RegisterEnum<VariableType>("VariableType", {{"Float", 0}, {"V3", 1}, {"V2", 2}});

  RegisterType<OTween>();
  RegisterType<Door>();
  RegisterType<RotateDoor>();
  RegisterType<OpenDoor>();
  RegisterType<ClickOpenDoor>();
  RegisterType<EnableObjects>();
  RegisterType<DisableObjects>();
  RegisterType<DisableByTime>();
  RegisterType<LayersSwitcher>();
  RegisterType<DoorBell>();
  RegisterType<DoorNeighbor>();
  RegisterType<RoomTimer>();
  RegisterType<EnableAfterTime>();
}

}  // namespace qh
