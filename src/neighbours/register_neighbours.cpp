/*
 * Puts the enumerations and component classes of the noisy rooms into the type registry with one
 * call.
 */
#include "neighbours/register_neighbours.h"

#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "neighbours/food.h"
#include "neighbours/rock_sound.h"
#include "neighbours/trigger_for_yelling.h"
#include "neighbours/valve.h"
#include "neighbours/washer.h"
#include "neighbours/yelling.h"

namespace qh {

void RegisterNeighboursTypes() {
  // Side and Room are the types of two fields that TriggerForYelling describes, so they are
  // registered ahead of that class.
  RegisterEnum<Side>();
  RegisterEnum<Room>();

  RegisterType<Dogs>();
  RegisterType<DogsReaction>();
  RegisterType<Cat>();
  RegisterType<CatReaction>();
  RegisterType<CatHit>();
  RegisterType<Washer>();
  RegisterType<Valve>();
  RegisterType<Food>();
  RegisterType<FoodObj>();
  RegisterType<RoomFood>();
  RegisterType<RockSound>();
  RegisterType<DrumsBroken>();
  RegisterType<RockSoundInDoor>();
  RegisterType<TriggerForYelling>();
  RegisterType<Yelling>();
}

}  // namespace qh
