/*
 * Runs the timeline of a Sequence and its callback steps. Placing a child keeps entries_ in start
 * order and stretches duration_; Update then walks that list and hands each started child its
 * share of dt. The Tween types the header declares extern are instantiated here.
 */
#include "platform/tween/tween.h"

namespace qh::anim {

template class Tween<float>;
template class Tween<Vec2>;
template class Tween<Vec3>;
template class Tween<Color>;

void CallbackStep::Update(float /*dt*/) {
  if (done_ || killed_) return;
  done_ = true;
  if (fn_) fn_();
}

Sequence& Sequence::Place(float start, std::unique_ptr<Playable> child) {
  const float end = start + child->TotalDuration();
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                                   [](float s, const Entry& e) { return s < e.start; });
  entries_.insert(at, Entry{start, std::move(child)});
  duration_ = std::max(duration_, end);
  lastStart_ = start;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A Join after the pause starts where the pause began: from an end of 2, a pause of 1 puts Join
  // at 2 and Append at 3.
  lastStart_ = duration_;
  duration_ += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return Append(CallbackStep(std::move(fn)));
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

void Sequence::Update(float dt) {
  if (complete_ || killed_) return;
  const float before = elapsed_;
  elapsed_ += std::max(dt, 0.0f);
  const bool finished = elapsed_ >= duration_;
  for (Entry& entry : entries_) {
    Playable& child = *entry.child;
    if (elapsed_ < entry.start || child.IsComplete() || child.IsKilled()) continue;
    // Only time past the child's start counts: start 1, moving from 0.5 to 1.25, gives 0.25.
    const float step = (elapsed_ - entry.start) - std::max(before - entry.start, 0.0f);
    // The last step covers the child's full length, so rounding cannot leave it unfinished.
    child.Update(finished ? std::max(step, child.TotalDuration()) : step);
  }
  if (finished) {
    complete_ = true;
    if (onComplete_) onComplete_();
  }
}

void Sequence::Kill() {
  killed_ = true;
  for (Entry& entry : entries_)
    entry.child->Kill();
}

}  // namespace qh::anim
