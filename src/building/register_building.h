#pragma once

namespace qh {
// Registers the building's classes: the lift and the floor soundscape. Idempotent.
void RegisterBuildingTypes();
}  // namespace qh
