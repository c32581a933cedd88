#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

// Time-driven values: a Tween moves one value from a start to an end; a Sequence lays tweens, pauses and
// callbacks out on a timeline. Both are driven only by Update(dt), so a paused game simply stops calling it.

namespace qh::anim {

// What a Sequence can hold: anything that advances by dt and knows how long it lasts.
class Playable {
 public:
  virtual ~Playable() = default;
  virtual void Update(float dt) = 0;
  virtual float TotalDuration() const = 0;  // including any delay
  virtual bool IsComplete() const = 0;
  // Stops it where it is; the on-complete callback then never fires.
  virtual void Kill() = 0;
  virtual bool IsKilled() const = 0;
};

// T needs Lerp(T, T, float) (float, Vec2, Vec3 and Color have it).
template <typename T>
class Tween final : public Playable {
 public:
  using UpdateFn = std::function<void(const T&)>;
  using CompleteFn = std::function<void()>;

  Tween(T from, T to, float duration, Ease ease = Ease::Linear)
      : from_(from), to_(to), value_(from), duration_(std::max(duration, 0.0f)), ease_(ease) {}

  Tween& SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
  }
  // Called on every Update past the delay, with the new value (the last call gets exactly the end value).
  Tween& OnUpdate(UpdateFn fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  // Called once, on the Update that reaches the end.
  Tween& OnComplete(CompleteFn fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  void Update(float dt) override {
    if (complete_ || killed_) return;
    elapsed_ += std::max(dt, 0.0f);
    if (elapsed_ < delay_) return;
    const float active = elapsed_ - delay_;
    const bool done = active >= duration_;
    value_ = done ? to_ : Lerp(from_, to_, Evaluate(ease_, active / duration_));
    if (onUpdate_) onUpdate_(value_);
    if (done) {
      complete_ = true;
      if (onComplete_) onComplete_();
    }
  }

  // Back to the start value with its delay still ahead, also once complete or killed; the callbacks stay.
  void Restart() {
    value_ = from_;
    elapsed_ = 0.0f;
    complete_ = false;
    killed_ = false;
  }

  float TotalDuration() const override { return delay_ + duration_; }
  bool IsComplete() const override { return complete_; }
  void Kill() override { killed_ = true; }
  bool IsKilled() const override { return killed_; }

  const T& Value() const { return value_; }
  float Duration() const { return duration_; }
  float Elapsed() const { return elapsed_; }

 private:
  T from_;
  T to_;
  T value_;
  float duration_;
  float delay_ = 0.0f;
  Ease ease_;
  float elapsed_ = 0.0f;
  bool complete_ = false;
  bool killed_ = false;
  UpdateFn onUpdate_;
  CompleteFn onComplete_;
};

// A tween of a value someone else keeps (a material's colour): it reads where the value stands when its turn
// comes, not when it is built, so each step of a sequence starts where the step before it left off. When
// the value's keeper has gone (`get` gives nothing) the tween ends there without another write.
template <typename T>
class PropertyTween final : public Playable {
 public:
  using Getter = std::function<std::optional<T>()>;
  using Setter = std::function<void(const T&)>;

  PropertyTween(Getter get, Setter set, T to, float duration, Ease ease = Ease::Linear)
      : get_(std::move(get)),
        set_(std::move(set)),
        to_(to),
        duration_(std::max(duration, 0.0f)),
        ease_(ease) {}

  void Update(float dt) override {
    if (complete_ || killed_) return;
    if (!tween_) {
      std::optional<T> from = get_();
      if (!from) {
        complete_ = true;
        return;
      }
      tween_.emplace(*from, to_, duration_, ease_);
    }
    tween_->Update(dt);
    if (!get_()) {
      complete_ = true;
      return;
    }
    set_(tween_->Value());
    complete_ = tween_->IsComplete();
  }
  float TotalDuration() const override { return duration_; }
  bool IsComplete() const override { return complete_; }
  void Kill() override { killed_ = true; }
  bool IsKilled() const override { return killed_; }

 private:
  Getter get_;
  Setter set_;
  T to_;
  float duration_;
  Ease ease_;
  std::optional<Tween<T>> tween_;
  bool complete_ = false;
  bool killed_ = false;
};

// A tween set up once and replayed from the start as often as wanted, as the HUD's slides and fades are.
template <typename T>
class ReplayableTween {
 public:
  // Idle until the first Play; Value() is the start value meanwhile.
  ReplayableTween(T from, T to, float seconds, Ease ease = Ease::Linear) : tween_(from, to, seconds, ease) {}

  // Restarts from the start value, also while it is playing.
  void Play() {
    tween_.Restart();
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
  Tween<T> tween_;
  bool playing_ = false;
};

// A zero-length step that runs a function once when the timeline reaches it.
class CallbackStep final : public Playable {
 public:
  explicit CallbackStep(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Update(float dt) override;
  float TotalDuration() const override { return 0.0f; }
  bool IsComplete() const override { return done_; }
  void Kill() override { killed_ = true; }
  bool IsKilled() const override { return killed_; }

 private:
  std::function<void()> fn_;
  bool done_ = false;
  bool killed_ = false;
};

// A timeline of Playables. Append puts a child at the current end, Join starts it together with the child
// added last, Insert at an absolute time; intervals only move the end. Sequences nest. A child gets Update
// calls from the moment the timeline reaches its start, and when the timeline reaches its end every child is
// run to its own end, so no child's on-complete is lost to rounding. One large dt fires children in start
// order.
class Sequence final : public Playable {
 public:
  template <typename P>
  requires std::derived_from<std::remove_cvref_t<P>, Playable> Sequence& Append(P&& child) {
    return Place(Duration(), std::make_unique<std::remove_cvref_t<P>>(std::forward<P>(child)));
  }
  template <typename P>
  requires std::derived_from<std::remove_cvref_t<P>, Playable> Sequence& Join(P&& child) {
    return Place(lastStart_, std::make_unique<std::remove_cvref_t<P>>(std::forward<P>(child)));
  }
  template <typename P>
  requires std::derived_from<std::remove_cvref_t<P>, Playable> Sequence& Insert(float at, P&& child) {
    return Place(std::max(at, 0.0f), std::make_unique<std::remove_cvref_t<P>>(std::forward<P>(child)));
  }
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& OnComplete(std::function<void()> fn);

  void Update(float dt) override;
  float TotalDuration() const override { return duration_; }
  float Duration() const { return duration_; }
  float Elapsed() const { return elapsed_; }
  bool IsComplete() const override { return complete_; }
  void Kill() override;
  bool IsKilled() const override { return killed_; }

 private:
  struct Entry {
    float start;
    std::unique_ptr<Playable> child;
  };
  Sequence& Place(float start, std::unique_ptr<Playable> child);

  std::vector<Entry> entries_;  // sorted by start, stable
  float duration_ = 0.0f;
  float lastStart_ = 0.0f;
  float elapsed_ = 0.0f;
  bool complete_ = false;
  bool killed_ = false;
  std::function<void()> onComplete_;
};

extern template class Tween<float>;
extern template class Tween<Vec2>;
extern template class Tween<Vec3>;
extern template class Tween<Color>;

}  // namespace qh::anim
