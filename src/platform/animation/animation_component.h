#pragma once
// The legacy-style animation player: a list of named clips, one playing at a time, as doors and lifts use
// without a state machine. Only timing lives here; there are no curves to sample.
#include <string>
#include <vector>

#include "platform/animation/animation_player.h"
#include "platform/core/describe.h"

namespace qh {

struct AnimationClipEntry {
  QH_RECORD(AnimationClipEntry)
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  static void Describe(TypeBuilder<AnimationClipEntry>& t);
};

class Animation : public Behaviour {
  QH_OBJECT(Animation, Behaviour)
 public:
  std::vector<AnimationClipEntry> clips;
  std::string defaultClip;  // played by Play(); empty: the first of `clips`
  bool playAutomatically = true;

  // Plays the default clip; false with a log line when there is none.
  bool Play();
  // Replaces whatever plays and starts the clip from 0; false with a log line for an unknown name.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return player_.IsPlaying(); }
  bool IsPlaying(const std::string& name) const { return player_.IsPlaying(name); }
  std::string currentClip() const { return std::string(player_.CurrentClip()); }
  // What scripts and checks read as `clip`: the clip playing now, "" when none (a finished clip no longer
  // counts). Scene files may write the default clip under the same name.
  std::string playingClip() const { return isPlaying() ? currentClip() : std::string(); }
  void SetDefaultClip(const std::string& name) { defaultClip = name; }
  float time() const { return player_.Time(); }
  float normalizedTime() const { return player_.NormalizedTime(); }

  // The animation system's step, in scaled seconds.
  void Advance(float dt) { player_.Update(dt); }

  static void Describe(TypeBuilder<Animation>& t);

 protected:
  void OnActiveAndEnabledChanged(bool on) override;

 private:
  // Clips may be added to the list after waking; the player learns them before each play.
  void SyncClips();
  anim::AnimationPlayer player_;
};

}  // namespace qh
