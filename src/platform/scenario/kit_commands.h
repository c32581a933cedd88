#pragma once

namespace qh {
// The scenario commands the first-person kit provides: `move` (the stick held for a while), `look` (the
// player's view turned onto an object's collider), `use` (look, then a tap of "Use") and `hit` (look, then
// one attack of the weapon in hand, run to its end). Call once at start-up, after the types are registered.
void RegisterKitScenarioCommands();
}  // namespace qh
