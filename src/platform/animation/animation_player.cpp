/*
 * Keeps the time of one current clip out of a list of named ones. Play selects a clip and resets
 * the time, Update moves it on and wraps or stops it at the end, and the queries read the result.
 * The current clip is an index into clips_, -1 for none, and playing_ is true only while that
 * index is valid.
 */
#include "platform/animation/animation_player.h"

#include <algorithm>
#include <cmath>

namespace qh::anim {

void AnimationPlayer::AddClip(std::string_view name, float length, WrapMode wrap) {
  const float safeLength = std::max(length, 0.0f);
  for (Clip& clip : clips_) {
    if (clip.name == name) {
      clip.length = safeLength;
      clip.wrap = wrap;
      return;
    }
  }
  clips_.push_back(Clip{std::string(name), safeLength, wrap});
}

const AnimationPlayer::Clip* AnimationPlayer::Find(std::string_view name) const {
  for (const Clip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
  const Clip* clip = Find(name);
  if (clip == nullptr) return false;
  // An index survives AddClip growing the vector, where a pointer could dangle.
  current_ = static_cast<int>(clip - clips_.data());
  playing_ = true;
  time_ = 0.0f;
  loops_ = 0;
  return true;
}

void AnimationPlayer::Stop() {
  current_ = -1;
  playing_ = false;
  time_ = 0.0f;
  loops_ = 0;
}

void AnimationPlayer::Update(float dt) {
  if (!playing_ || dt <= 0.0f) return;
  const Clip& clip = clips_[static_cast<std::size_t>(current_)];
  time_ += dt;
  if (clip.wrap == WrapMode::Loop) {
    // A zero-length loop has nothing to wrap; it just keeps "playing" at time 0.
    if (clip.length <= 0.0f) {
      time_ = 0.0f;
      return;
    }
    if (time_ >= clip.length) {
      // A 2 second loop that reaches 5 seconds adds floor(2.5) = 2 loops and goes on at 1 second.
      loops_ += static_cast<int>(std::floor(time_ / clip.length));
      time_ = std::fmod(time_, clip.length);  // exact, unlike subtracting whole lengths
    }
    return;
  }
  if (time_ >= clip.length) {
    time_ = clip.length;
    playing_ = false;
  }
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  return playing_ && clips_[static_cast<std::size_t>(current_)].name == name;
}

std::string_view AnimationPlayer::CurrentClip() const {
  return current_ < 0 ? std::string_view()
                      : std::string_view(clips_[static_cast<std::size_t>(current_)].name);
}

float AnimationPlayer::NormalizedTime() const {
  if (current_ < 0) return 0.0f;
  const float length = clips_[static_cast<std::size_t>(current_)].length;
  // A zero-length clip counts as complete, which also avoids dividing by zero.
  return length <= 0.0f ? 1.0f : time_ / length;
}

}  // namespace qh::anim
