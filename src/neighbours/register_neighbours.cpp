#include "neighbours/register_neighbours.h"

#include "neighbours/dogs.h"
#include "neighbours/rock_sound.h"
#include "neighbours/trigger_for_yelling.h"
#include "neighbours/valve.h"
#include "neighbours/yelling.h"

namespace qh {

void RegisterNeighboursTypes() {
  RegisterEnum<Side>();
  RegisterEnum<Room>();

  RegisterType<Dogs>();
  RegisterType<Valve>();
  RegisterType<RockSound>();
  RegisterType<DrumsBroken>();
  RegisterType<RockSoundInDoor>();
  RegisterType<TriggerForYelling>();
  RegisterType<Yelling>();
}

}  // namespace qh
