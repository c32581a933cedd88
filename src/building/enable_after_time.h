#pragma once
// Room timers: some flats come to life only after a while of play. When a room's time is up its objects come
// on, the card over its bell goes, and the bell starts bringing the neighbour to the door.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class DoorBell;

// One timed flat of the room timers.
struct RoomTimer {
  QH_RECORD(RoomTimer)
  std::vector<Ref<GameObject>> objsEn;  // switched on, in order, when the room opens
  Ref<GameObject> objDis;               // the blocker switched off then
  Ref<DoorBell> bell;                   // made to work then
  float timer = 0;                      // scaled seconds of play before the room opens
  bool open = false;

  static void Describe(TypeBuilder<RoomTimer>& t);
};

class EnableAfterTime : public Behaviour {
  QH_OBJECT(EnableAfterTime, Behaviour)

 public:
  std::vector<RoomTimer> rooms;
  float time = 0;  // scaled seconds since the timers started

  static void Describe(TypeBuilder<EnableAfterTime>& t);

 protected:
  void Update() override;
};

}  // namespace qh
