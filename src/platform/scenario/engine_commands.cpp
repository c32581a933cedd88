/*
 * Script commands for input, UI, mixer and ads become changes in the engine of the current launch.
 * Registration fills a shared table once; a handler looks up the system or object it needs through
 * the context when its line runs, so it works on the new engine after a restart. It returns an
 * empty string when the command is done, else the reason it failed. The two hooks run again at
 * every launch, because a launch builds a new engine without the earlier wiring.
 */
#include "platform/scenario/engine_commands.h"

#include "platform/ads/simulated_ads.h"
#include "platform/animation/camera_shaker.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scenario/command.h"
#include "platform/scenario/context.h"
#include "platform/scenario/extensions.h"
#include "platform/ui/widgets.h"

namespace qh {

// The button goes up only after RunFrame returns, so that frame sees it down. Once the file has
// used up its frames, RunFrame returns at once and the button goes down and up with no frame
// between.
void TapButton(ScenarioContext& ctx, const std::string& button) {
  InputSystem& input = InputSystem::Of(ctx.engine());
  input.SetButton(button, true);
  ctx.RunFrame();
  input.SetButton(button, false);
}

// `why` is written only when the result is null. Asking for "C" on a mixer that exposes A and B
// ends the message with "(it has A, B)".
AudioMixer* FindMixerParameter(Engine& engine, const std::string& mixer, const std::string& parameter,
                               std::string& why) {
  auto* m = AssetStore::Of(engine).Find<AudioMixer>("mixer", mixer);
  if (!m) return why = "the loaded scene has no mixer \"" + mixer + "\"", nullptr;
  if (m->parameters.count(parameter)) return m;
  std::string known;
  for (auto& [name, value] : m->parameters)
    known += (known.empty() ? "" : ", ") + name;
  why = "the mixer \"" + mixer + "\" exposes no parameter \"" + parameter + "\"" +
        (known.empty() ? "" : " (it has " + known + ")");
  return nullptr;
}

namespace {

// A touch on a UI element, as a phone gives it: an element that is hidden, switched off or not interactable
// lets it through without effect.
std::string Press(ScenarioContext& ctx, const ScenarioCommand& c) {
  ResolvedRef r = ctx.Resolve(c.path);
  if (!r.ok()) return r.error;
  // The Button is looked for first, so an object that has both is pressed as a Button.
  if (auto* button = r.object->GetComponent<Button>()) {
    button->Press();
    return {};
  }
  if (auto* toggle = r.object->GetComponent<Toggle>()) {
    toggle->Press();
    return {};
  }
  return c.path.text + " has neither a Button nor a Toggle to press";
}

std::string Slide(ScenarioContext& ctx, const ScenarioCommand& c) {
  ResolvedRef r = ctx.Resolve(c.path);
  if (!r.ok()) return r.error;
  auto* slider = r.object->GetComponent<Slider>();
  if (!slider) return c.path.text + " has no Slider to drag";
  // A slider that is switched off keeps its value, and the command still succeeds.
  if (slider->isActiveAndEnabled()) slider->SetValue(static_cast<float>(c.number));
  return {};
}

std::string SetMixer(ScenarioContext& ctx, const ScenarioCommand& c) {
  std::string why;
  AudioMixer* mixer = FindMixerParameter(ctx.engine(), c.asset, c.name, why);
  if (!mixer) return why;
  mixer->SetFloat(c.name, static_cast<float>(c.number));
  return {};
}

// What the simulated network will do for a placement from now on: have an ad or not, and how the next
// rewarded videos end.
std::string SetAdState(ScenarioContext& ctx, const ScenarioCommand& c) {
  AdPlacementStates& states = AdNetworks::Of(ctx.engine()).states(*AdNetworkNamed(c.asset));
  const std::string& state = c.args.back().text;
  // The fill words apply to one ad kind of the placement. The outcome words ignore the kind, and a
  // word other than skip and fail gives Finish.
  if (state == "fill" || state == "nofill")
    states.SetFill(c.name, AdKindNamed(c.adKind), state == "fill");
  else
    states.SetOutcome(c.name, state == "skip"   ? RewardedOutcome::Skip
                              : state == "fail" ? RewardedOutcome::Fail
                                                : RewardedOutcome::Finish);
  return {};
}

}  // namespace

void RegisterEngineScenarioCommands() {
  ScenarioCommands::Register("ads", SetAdState);
  ScenarioCommands::Register("press", Press);
  ScenarioCommands::Register("slide", Slide);
  ScenarioCommands::Register("mixer", SetMixer);
  ScenarioCommands::AddLaunchHook([](ScenarioContext& ctx) { ctx.engine().AddSystem<ShakeRecord>(); });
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
  // The listener holds the context by reference, so the context must outlive it. The counts live
  // in the context, not the engine, and so add up across restarts.
  ScenarioCommands::SetPlayedHook([](ScenarioContext& ctx) {
    AudioSystem::Of(ctx.engine()).SetPlayedListener([&ctx](const std::string& clip) {
      ctx.NotePlayed(clip);
    });
  });
}

}  // namespace qh
