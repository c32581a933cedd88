#pragma once

namespace qh {
// The scenario commands the engine's own parts provide: `hold`, `release`, `tap`, `key` (input) and
// `expect played` (audio). Call once at start-up, after the types are registered.
void RegisterEngineScenarioCommands();
}  // namespace qh
