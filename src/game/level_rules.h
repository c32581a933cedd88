#pragma once
// The game's rules for the level check of `quiet-hours check`: what makes a building that loads still
// unwinnable or broken (totals, usable items, doors and keys, yell rooms, scene names, the floor
// soundscape, achievements that take several requests).
namespace qh {

// Registers every rule with the engine's level check. Idempotent.
void RegisterLevelRules();

}  // namespace qh
