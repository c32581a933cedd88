/*
 * Passes one command on to a whole set of doors, front to back, skipping references that are
 * empty.
 */
#include "building/lift_doors.h"

namespace qh {

void OpenDoors(const std::vector<LiftDoor>& doors) {
  for (const LiftDoor& door : doors)
    if (Door* d = door.get()) d->OpenDoor();
}

void CloseDoors(const std::vector<LiftDoor>& doors) {
  for (const LiftDoor& door : doors)
    if (Door* d = door.get()) d->CloseDoor();
}

}  // namespace qh
