/*
 * Turns elapsed time into camera offsets. Update() advances the clock and the noise position, then
 * scales six noise samples by the fade amplitude and stores them for the getters. ShakeSet updates
 * its shakes, sums their offsets and afterwards drops the finished ones.
 */
#include "platform/tween/camera_shake.h"

#include <algorithm>

#include "platform/tween/noise.h"

namespace qh::anim {
namespace {

// Each of the six channels reads its own noise curve at its own phase, so they never all pass through the
// noise's zeros at integer ticks together.
Vec3 NoiseVec(float tick, std::uint32_t seed, std::uint32_t firstChannel) {
  const auto channel = [&](std::uint32_t c) {
    // Multiplying by 8 leaves room for the six channels, so neighbouring seeds share no curve:
    // seed 1 uses 8..13 and seed 2 uses 16..21.
    return GradientNoise1D(tick + 0.618f * static_cast<float>(c + 1), seed * 8u + c);
  };
  return {channel(firstChannel), channel(firstChannel + 1), channel(firstChannel + 2)};
}

Vec3 Scale(Vec3 v, Vec3 weights, float s) {
  return {v.x * weights.x * s, v.y * weights.y * s, v.z * weights.z * s};
}

}  // namespace

CameraShake::CameraShake(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds,
                         std::uint32_t seed)
    : magnitude_(magnitude),
      roughness_(std::max(roughness, 0.0f)),
      fadeIn_(std::max(fadeInSeconds, 0.0f)),
      fadeOut_(std::max(fadeOutSeconds, 0.0f)),
      seed_(seed) {}

CameraShake& CameraShake::SetInfluence(Vec3 position, Vec3 rotation) {
  positionInfluence_ = position;
  rotationInfluence_ = rotation;
  return *this;
}

float CameraShake::Amplitude() const {
  if (IsFinished()) return 0.0f;
  // With a fade-in of 0.5 and a fade-out of 2, time 0.25 gives 0.5, and time 1.5 gives 1 - 1 / 2 =
  // 0.5. A zero fade-in skips this division because elapsed_ starts at 0.
  if (elapsed_ < fadeIn_) return elapsed_ / fadeIn_;
  // fadeOut_ > 0 here, or the shake would be finished.
  return std::clamp(1.0f - (elapsed_ - fadeIn_) / fadeOut_, 0.0f, 1.0f);
}

void CameraShake::Update(float dt) {
  if (IsFinished()) return;
  const float step = std::max(dt, 0.0f);
  elapsed_ += step;
  tick_ += step * roughness_;
  // Read after the clock moves, so the step that finishes the shake gets scale 0 and leaves no
  // offset behind.
  const float scale = magnitude_ * Amplitude();
  position_ = Scale(NoiseVec(tick_, seed_, 0), positionInfluence_, scale);
  rotation_ = Scale(NoiseVec(tick_, seed_, 3), rotationInfluence_, scale);
}

CameraShake& ShakeSet::Add(CameraShake shake) {
  shakes_.push_back(shake);
  return shakes_.back();
}

CameraShake& ShakeSet::ShakeOnce(float magnitude, float roughness, float fadeInSeconds,
                                 float fadeOutSeconds) {
  return Add(CameraShake(magnitude, roughness, fadeInSeconds, fadeOutSeconds, nextSeed_++));
}

void ShakeSet::Update(float dt) {
  position_ = {};
  rotation_ = {};
  for (CameraShake& shake : shakes_) {
    shake.Update(dt);
    position_ += shake.PositionOffset();
    rotation_ += shake.RotationOffset();
  }
  std::erase_if(shakes_, [](const CameraShake& shake) { return shake.IsFinished(); });
}

}  // namespace qh::anim
