#include "building/register_building.h"

#include "building/floor_audio.h"
#include "building/sounds_on_floor.h"

namespace qh {

void RegisterBuildingTypes() {
  RegisterType<VolumeAndAuido>();
  RegisterType<FloorAudio>();
  RegisterType<SoundsOnFloor>();
}

}  // namespace qh
