#pragma once
// The one place the lift touches its doors: the landing doors of each floor and the cabin's own are sliding
// doors, which open (and close again by themselves after their wait) or are shut at once.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

// A sliding door, named by its scene object and reached by its operations' names, so the lift works with
// whatever door component the object carries.
using LiftDoor = Ref<GameObject>;

void OpenDoors(const std::vector<LiftDoor>& doors);
void CloseDoors(const std::vector<LiftDoor>& doors);

}  // namespace qh
