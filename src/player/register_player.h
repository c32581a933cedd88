#pragma once

namespace qh {
// Registers the player subsystem's classes and installs its kit hook (the weapon pickup's buttons).
void RegisterPlayerTypes();
}  // namespace qh
