#include "building/lift_doors.h"

#include "platform/core/by_name.h"

namespace qh {
namespace {

void SendToEach(const std::vector<LiftDoor>& doors, const char* operation) {
  for (const LiftDoor& door : doors)
    if (GameObject* o = door.get()) SendMessage(*o, operation);
}

}  // namespace

void OpenDoors(const std::vector<LiftDoor>& doors) {
  SendToEach(doors, "OpenDoor");
}

void CloseDoors(const std::vector<LiftDoor>& doors) {
  SendToEach(doors, "CloseDoor");
}

}  // namespace qh
