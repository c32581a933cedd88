/*
 * Connects script words to the input and audio systems. The handlers fetch the system from the
 * context's engine on every call, because a `restart` replaces the engine; `tap` and `key` also
 * run one frame themselves, while `hold` and `release` only set the state.
 */
#include "platform/scenario/engine_commands.h"

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/scenario/command.h"
#include "platform/scenario/context.h"
#include "platform/scenario/extensions.h"

namespace qh {

void TapButton(ScenarioContext& ctx, const std::string& button) {
  InputSystem& input = InputSystem::Of(ctx.engine());
  input.SetButton(button, true);
  // The frame has to run between the two writes; without it the release would undo the press
  // before any frame had run with it.
  ctx.RunFrame();
  input.SetButton(button, false);
}

void RegisterEngineScenarioCommands() {
  // A press is what the player's finger does: held from the next frame on, until released.
  ScenarioCommands::Register("hold", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    InputSystem::Of(ctx.engine()).SetButton(c.name, true);
    return std::string();
  });
  ScenarioCommands::Register("release", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    InputSystem::Of(ctx.engine()).SetButton(c.name, false);
    return std::string();
  });
  ScenarioCommands::Register("tap", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    TapButton(ctx, c.name);
    return std::string();
  });
  ScenarioCommands::Register("key", [](ScenarioContext& ctx, const ScenarioCommand& c) {
    InputSystem& input = InputSystem::Of(ctx.engine());
    input.SetKey(c.name, true);
    ctx.RunFrame();
    input.SetKey(c.name, false);
    return std::string();
  });
  // Launch calls this for each new engine, so the listener is attached again after a restart.
  // Capturing the context by reference works because it owns the engine and outlives it.
  ScenarioCommands::SetPlayedHook([](ScenarioContext& ctx) {
    AudioSystem::Of(ctx.engine()).SetPlayedListener([&ctx](const std::string& clip) {
      ctx.NotePlayed(clip);
    });
  });
}

}  // namespace qh
