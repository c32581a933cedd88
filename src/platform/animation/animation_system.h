#pragma once
// Runs the animators and animation players that are active and enabled, once a frame on scaled time.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace qh {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
 public:
  // Gets the engine's system, adding it on first use.
  static AnimationSystem& Of(Engine& engine);

  // Components join while they are active and enabled; leaving during a pass is safe.
  void Join(Animator& animator);
  void Leave(Animator& animator);
  void Join(Animation& player);
  void Leave(Animation& player);

  void AnimationPass(float dt) override;

  std::size_t animatorCount() const;
  std::size_t playerCount() const;

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> players_;
  bool holes_ = false;
};

}  // namespace qh
