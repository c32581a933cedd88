#pragma once

#include <string>
#include <string_view>
#include <vector>

// Plays one named clip at a time, the way a door or a lift plays "Open" without a state machine.
// Only timing lives here; sampling the clip's curves is the caller's job.

namespace qh::anim {

enum class WrapMode { Once, Loop };

class AnimationPlayer {
 public:
  // Adding a name that exists replaces its length and wrap mode. Negative lengths count as 0.
  void AddClip(std::string_view name, float length, WrapMode wrap = WrapMode::Once);

  // Replaces whatever plays and starts the clip at time 0; false (nothing changes) for an unknown name.
  bool Play(std::string_view name);
  void Stop();
  void Update(float dt);

  // A Once clip stops playing on the Update that brings its time to its length; its time then stays there.
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  std::string_view CurrentClip() const;  // the last clip played, until Stop; empty before any
  float Time() const { return time_; }   // seconds into the clip, wrapped for Loop
  int LoopCount() const { return loops_; }
  float NormalizedTime() const;  // Time() / length in 0..1; 1 for a zero-length clip

 private:
  struct Clip {
    std::string name;
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
  };
  const Clip* Find(std::string_view name) const;

  std::vector<Clip> clips_;
  int current_ = -1;
  bool playing_ = false;
  float time_ = 0.0f;
  int loops_ = 0;
};

}  // namespace qh::anim
