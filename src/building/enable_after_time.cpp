/*
 * Adds up scaled play time, opens each room once its time has passed, and destroys itself when
 * none is left; with an empty list that is the first update.
 */
#include "building/enable_after_time.h"

#include "building/door_bell.h"
#include "platform/core/engine.h"

namespace qh {
namespace {

void OpenRoom(RoomTimer& room) {
  for (const Ref<GameObject>& on : room.objsEn)
    if (GameObject* o = on.get()) o->SetActive(true);
  if (GameObject* blocker = room.objDis.get()) blocker->SetActive(false);
  room.open = true;
  // DoorBell::Ring starts the neighbour's answer only while this is set.
  if (DoorBell* bell = room.bell.get()) bell->itsWork = true;
}

}  // namespace

void EnableAfterTime::Update() {
  time += engine().time().deltaTime;
  size_t opened = 0;
  for (RoomTimer& room : rooms) {
    // A timer of 60 opens on the first frame past 60, not at 60 exactly.
    if (!room.open && room.timer < time) OpenRoom(room);
    if (room.open) ++opened;
  }
  // Every room is open: nothing is left to time.
  if (opened == rooms.size()) engine().Destroy(this);
}

void RoomTimer::Describe(TypeBuilder<RoomTimer>& t) {
  QH_FIELDS(t, objsEn, objDis, bell, timer, open);
}

void EnableAfterTime::Describe(TypeBuilder<EnableAfterTime>& t) {
  QH_FIELDS(t, rooms, time);
}

}  // namespace qh
