// Every engine gets the same systems in the same order, so what a frame does never depends on which system
// a scene happened to touch first. The order is the frame's contract (see engine.h).
#include "platform/ads/simulated_ads.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/tween_runner.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_state.h"
#include "platform/scene/assets.h"
#include "platform/ui/ui_animation_components.h"

namespace qh {

void InstallEngineSystems(Engine& engine) {
  // Frame start: this frame's input first, so anything the audio clocks start sees it.
  engine.AddSystem<InputSystem>();
  engine.AddSystem<AudioSystem>(engine);
  // The physics step.
  engine.AddSystem<PhysicsSystem>(engine);
  // The animation pass: tweens and UI animations write their values, then animators pose over them.
  engine.AddSystem<TweenRunner>(engine);
  engine.AddSystem<UiAnimationSystem>();
  engine.AddSystem<AnimationSystem>();
  // Frame start too: what the ad networks sent since the last frame (loaded ads, closed ads, rewards).
  engine.AddSystem<AdNetworks>(engine);
  // No frame calls: state the scene's components share.
  engine.AddSystem<AssetStore>();
  engine.AddSystem<LiveCameras>();
  engine.AddSystem<AppServices>();
}

}  // namespace qh
