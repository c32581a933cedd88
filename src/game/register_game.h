#pragma once

namespace qh {
// Registers the engine's classes, every game class of every subsystem and the game's level-check rules.
// Idempotent; call once at start-up.
void RegisterAllTypes();
}  // namespace qh
