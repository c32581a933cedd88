#pragma once

namespace qh {

// The building's classes (the lift and the floor soundscape, doors, the room switch and the small switches,
// the value tween) in the class table.
void RegisterBuildingTypes();

}  // namespace qh
