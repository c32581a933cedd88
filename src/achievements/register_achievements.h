#pragma once

namespace qh {
// Registers the achievements subsystem's classes and enumerations.
void RegisterAchievementsTypes();
}  // namespace qh
