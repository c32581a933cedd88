#pragma once
// The HUD's canned animations on real widgets: a panel sliding between two centres and a label or picture
// fading. A script builds one once, keeps it as a member and calls Play() whenever it wants the effect again;
// while playing it is driven each frame on scaled time by the UiAnimationSystem.
//
// An animation is owned by its script, never by the system: the system only knows the ones playing, and an
// animation destroyed mid-play (its owner destroyed with its object) leaves the system by itself. Built on an
// engine that has since gone, it does nothing.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace qh {

class UiAnimationSystem;

class UiAnimation {
 public:
  virtual ~UiAnimation();
  UiAnimation(const UiAnimation&) = delete;
  UiAnimation& operator=(const UiAnimation&) = delete;

  // Restarts from the start value, shown at once, also while playing.
  void Play();
  // Leaves the target where it is.
  void Stop();
  bool isPlaying() const;

 protected:
  explicit UiAnimation(Engine& engine);
  virtual void Restart() = 0;
  // Advances and shows the new value; false once finished or the target has gone.
  virtual bool Step(float dt) = 0;

 private:
  friend class UiAnimationSystem;
  struct Playing;  // the system's list; the animation keeps only a weak hold on it
  std::weak_ptr<Playing> registry_;
  bool playing_ = false;
};

class UiMoveAnimation : public UiAnimation {
 public:
  // Centres are the element's local position (x, y); its z stays.
  UiMoveAnimation(Engine& engine, Ref<Transform> target, Vec2 fromCentre, Vec2 toCentre, float seconds,
                  anim::Ease ease = anim::Ease::Linear);
  Vec2 centre() const;

 private:
  void Restart() override;
  bool Step(float dt) override;
  void Show();
  Ref<Transform> target_;
  anim::ReplayableTween<Vec2> move_;
};

class UiFadeAnimation : public UiAnimation {
 public:
  UiFadeAnimation(Engine& engine, Ref<Text> target, float seconds, float fromAlpha = 1, float toAlpha = 0,
                  anim::Ease ease = anim::Ease::Linear);
  UiFadeAnimation(Engine& engine, Ref<Image> target, float seconds, float fromAlpha = 1, float toAlpha = 0,
                  anim::Ease ease = anim::Ease::Linear);
  float alpha() const { return fade_.Value(); }

 private:
  void Restart() override;
  bool Step(float dt) override;
  bool Show();
  Ref<Text> text_;
  Ref<Image> image_;
  anim::ReplayableTween<float> fade_;
};

class UiAnimationSystem : public EngineSystem {
 public:
  UiAnimationSystem();
  ~UiAnimationSystem() override;
  // Gets the engine's system, adding it on first use.
  static UiAnimationSystem& Of(Engine& engine);
  void AnimationPass(float dt) override;
  std::size_t playingCount() const;

 private:
  friend class UiAnimation;
  std::shared_ptr<UiAnimation::Playing> playing_;
};

}  // namespace qh
