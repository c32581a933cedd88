#pragma once
// The one place the lift touches its doors: the landing doors of each floor and the cabin's own are sliding
// doors, which open (and close again by themselves after their wait) or are shut at once.
#include <vector>

#include "building/door.h"

namespace qh {

using LiftDoor = Ref<Door>;

void OpenDoors(const std::vector<LiftDoor>& doors);
void CloseDoors(const std::vector<LiftDoor>& doors);

}  // namespace qh
