#pragma once
#include <string>

namespace qh {

class AudioMixer;
class Engine;
class ScenarioContext;

// The scenario commands the engine's own parts provide: `hold`, `release`, `tap`, `key` (input), `press`,
// `slide` (UI), `mixer` and `expect played` (audio), `ads` (the simulated ad networks), and the record of
// camera shakes for `expect shake`.
// Call once at start-up, after the types are registered.
void RegisterEngineScenarioCommands();

// A press of the button as `tap` makes it: held for the one frame it runs, released after.
void TapButton(ScenarioContext& ctx, const std::string& button);

// The loaded scene's mixer asset of that name, if it exposes the parameter; else null with why.
AudioMixer* FindMixerParameter(Engine& engine, const std::string& mixer, const std::string& parameter,
                               std::string& why);

}  // namespace qh
