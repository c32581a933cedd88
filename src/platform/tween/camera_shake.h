#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

// A one-off camera shake: the amplitude rises 0 -> 1 over the fade-in, then falls 1 -> 0 over the fade-out,
// and the offsets follow smooth noise so the camera wobbles instead of jittering. The caller adds
// PositionOffset() to the camera position and RotationOffset() (degrees, or whatever unit magnitude is in) to
// its euler angles.

namespace qh::anim {

class CameraShake {
 public:
  // roughness: how fast the noise is sampled (about that many wobbles per second); magnitude scales offsets.
  // Shakes built with the same seed move identically.
  CameraShake(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds,
              std::uint32_t seed = 1);

  // Per-axis weights on magnitude; both default to (1, 1, 1).
  CameraShake& SetInfluence(Vec3 position, Vec3 rotation);

  void Update(float dt);
  bool IsFinished() const { return elapsed_ >= fadeIn_ + fadeOut_; }

  float Amplitude() const;  // 0..1 at the current time
  float Elapsed() const { return elapsed_; }
  Vec3 PositionOffset() const { return position_; }
  Vec3 RotationOffset() const { return rotation_; }

 private:
  float magnitude_;
  float roughness_;
  float fadeIn_;
  float fadeOut_;
  std::uint32_t seed_;
  Vec3 positionInfluence_{1.0f, 1.0f, 1.0f};
  Vec3 rotationInfluence_{1.0f, 1.0f, 1.0f};
  float elapsed_ = 0.0f;
  float tick_ = 0.0f;
  Vec3 position_;
  Vec3 rotation_;
};

// The shakes running on one camera; their offsets add up, finished ones drop out.
class ShakeSet {
 public:
  // The returned reference is for setting influences right away; the next Add or Update may move it.
  CameraShake& Add(CameraShake shake);
  // Gives each shake its own seed, so two explosions at once do not move in lockstep.
  CameraShake& ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);

  void Update(float dt);
  void Clear() { shakes_.clear(); }
  std::size_t Count() const { return shakes_.size(); }
  Vec3 PositionOffset() const { return position_; }
  Vec3 RotationOffset() const { return rotation_; }

 private:
  std::vector<CameraShake> shakes_;
  std::uint32_t nextSeed_ = 1;
  Vec3 position_;
  Vec3 rotation_;
};

}  // namespace qh::anim
