/*
 * Builds both canned animations by passing their end values, length and easing to the tween each
 * one wraps.
 */
#include "platform/tween/ui_animation.h"

namespace qh::anim {

MoveAnimation::MoveAnimation(Vec2 fromCentre, Vec2 toCentre, float seconds, Ease ease)
    : tween_(fromCentre, toCentre, seconds, ease) {}

FadeAnimation::FadeAnimation(float seconds, Ease ease, float fromAlpha, float toAlpha)
    : tween_(fromAlpha, toAlpha, seconds, ease) {}

}  // namespace qh::anim
