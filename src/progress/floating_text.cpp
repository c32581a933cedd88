/*
 * Plays a move or a fade by turning elapsed time into a fraction from 0 to 1 and applying it to a
 * UI element. Prepare stores the target and the duration, Play restarts the clock, and Advance
 * does nothing until Play has run. A play ends at fraction 1 or when its element is gone.
 */
#include "progress/floating_text.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/ui/widgets.h"

namespace qh {
namespace {
float FractionOf(float elapsed, float seconds) {
  // A duration of 0 or less counts as finished, which also avoids the division; 3 s into a 2 s
  // play gives 1, not 1.5.
  return seconds > 0 ? std::min(elapsed / seconds, 1.f) : 1.f;
}
}  // namespace

void FloatingMove::Prepare(Transform* element, Vec3 from, Vec3 to, float seconds) {
  element_ = element;
  from_ = from;
  to_ = to;
  seconds_ = seconds;
  playing_ = false;
}

void FloatingMove::Play() {
  if (!element_) return;
  elapsed_ = 0;
  playing_ = true;
  // Shows the start state at once; playing_ is set before this because a zero duration makes Apply
  // clear it again.
  Apply(FractionOf(0, seconds_));
}

void FloatingMove::Advance(float scaledSeconds) {
  if (!playing_) return;
  elapsed_ += scaledSeconds;
  Apply(FractionOf(elapsed_, seconds_));
}

void FloatingMove::Apply(float fraction) {
  Transform* element = element_.get();
  if (!element) {
    playing_ = false;
    return;
  }
  element->SetLocalPosition(Lerp(from_, to_, fraction));
  if (fraction >= 1) playing_ = false;
}

void FloatingFade::Prepare(Text* text, float seconds) {
  text_ = text;
  seconds_ = seconds;
  playing_ = false;
}

void FloatingFade::Play() {
  if (!text_) return;
  elapsed_ = 0;
  playing_ = true;
  Apply(FractionOf(0, seconds_));
}

void FloatingFade::Advance(float scaledSeconds) {
  if (!playing_) return;
  elapsed_ += scaledSeconds;
  Apply(FractionOf(elapsed_, seconds_));
}

void FloatingFade::Apply(float fraction) {
  Text* text = text_.get();
  if (!text) {
    playing_ = false;
    return;
  }
  // Half a second into a 2 s fade the fraction is 0.25 and the alpha 0.75.
  text->color.a = 1 - fraction;
  if (fraction >= 1) playing_ = false;
}

Vec3 LocalCentreOf(const Transform& element, const Transform& marker) {
  Transform* parent = element.parent();
  return parent ? parent->InverseTransformPoint(marker.position()) : marker.position();
}

}  // namespace qh
