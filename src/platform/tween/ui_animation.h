#pragma once

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

// The HUD's canned animations: a panel sliding between two centres and a label fading out. Each is set up
// once and replayed from the start with Play() as often as the HUD wants.

namespace qh::anim {

template <typename T>
class ReplayableTween {
 public:
  // Idle until the first Play; Value() is the start value meanwhile.
  ReplayableTween(T from, T to, float seconds, Ease ease)
      : from_(from), to_(to), seconds_(seconds), ease_(ease), tween_(from, to, seconds, ease) {}

  // Restarts from the start value, also while it is playing.
  void Play() {
    tween_ = Tween<T>(from_, to_, seconds_, ease_);
    playing_ = true;
  }
  void Update(float dt) {
    if (!playing_) return;
    tween_.Update(dt);
    playing_ = !tween_.IsComplete();
  }
  bool IsPlaying() const { return playing_; }
  const T& Value() const { return tween_.Value(); }

 private:
  T from_;
  T to_;
  float seconds_;
  Ease ease_;
  Tween<T> tween_;
  bool playing_ = false;
};

class MoveAnimation {
 public:
  MoveAnimation(Vec2 fromCentre, Vec2 toCentre, float seconds, Ease ease = Ease::Linear);
  void Play() { tween_.Play(); }
  void Update(float dt) { tween_.Update(dt); }
  bool IsPlaying() const { return tween_.IsPlaying(); }
  Vec2 Centre() const { return tween_.Value(); }

 private:
  ReplayableTween<Vec2> tween_;
};

class FadeAnimation {
 public:
  explicit FadeAnimation(float seconds, Ease ease = Ease::Linear, float fromAlpha = 1.0f,
                         float toAlpha = 0.0f);
  void Play() { tween_.Play(); }
  void Update(float dt) { tween_.Update(dt); }
  bool IsPlaying() const { return tween_.IsPlaying(); }
  float Alpha() const { return tween_.Value(); }

 private:
  ReplayableTween<float> tween_;
};

}  // namespace qh::anim
