#pragma once

namespace qh {
// Registers the engine's classes and every game class of every subsystem. Idempotent; call once at start-up.
void RegisterAllTypes();
}  // namespace qh
