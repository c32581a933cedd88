#pragma once
#include <string>

namespace qh {

class ScenarioContext;

// The scenario commands the engine's own parts provide: `hold`, `release`, `tap`, `key` (input) and
// `expect played` (audio). Call once at start-up, after the types are registered.
void RegisterEngineScenarioCommands();

// A press of the button as `tap` makes it: held for the one frame it runs, released after.
void TapButton(ScenarioContext& ctx, const std::string& button);

}  // namespace qh
