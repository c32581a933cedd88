#pragma once
// Audio as state: sources play clips on a clock of their own (real time times pitch), so a game can ask
// whether a sound is still playing. There is no sound device here; every start is recorded, so tests can ask
// what played.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/scene/assets.h"

namespace qh {

class AudioSource : public Component {
  QH_OBJECT(AudioSource, Component)
 public:
  Ref<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 1;  // 0: heard the same everywhere, 1: fully positioned
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  void Play();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  void PlayOneShotClip(Ref<AudioClip> oneShot) { PlayOneShot(oneShot.get()); }
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  float time() const { return time_; }
  bool paused() const { return paused_; }
  // Its own clip is sounding (not only a one-shot).
  bool clipPlaying() const { return playing_ && !paused_; }
  // The one-shots still sounding, each with how far into it the source is, for a sound device to play.
  struct OneShot {
    Ref<AudioClip> clip;
    float time = 0;
    float volumeScale = 1;
  };
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Advances the playing clip by real seconds; the audio system calls it every frame.
  void Advance(float realSeconds);
  static void Describe(TypeBuilder<AudioSource>& t);

 protected:
  void OnActiveAndEnabledChanged(bool on) override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float oneShotLeft_ = 0;  // the longest one-shot still sounding
  std::vector<OneShot> oneShots_;
};

// A mixer with named exposed parameters ("LowpassSimple").
class AudioMixer : public Asset {
  QH_OBJECT(AudioMixer, Asset)
 public:
  std::map<std::string, float> parameters;
  bool SetFloat(const std::string& parameter, float value);
  bool GetFloat(const std::string& parameter, float& value) const;
  static void Describe(TypeBuilder<AudioMixer>& t);
};

// Keeps the clocks of playing sources and the record of every start.
class AudioSystem : public EngineSystem {
 public:
  static AudioSystem& Of(Engine& engine);
  void BeginFrame() override;
  void Played(const AudioClip& clip) {
    ++plays_[clip.name];
    if (playedListener_) playedListener_(clip.name);
  }
  // Told of every start (play or play-once) by asset name: the scenario runner's `expect played`.
  void SetPlayedListener(std::function<void(const std::string&)> listener) {
    playedListener_ = std::move(listener);
  }
  int PlayCount(const std::string& clipName) const;
  void Playing(AudioSource& source);
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

 private:
  Engine& engine_;
  std::map<std::string, int> plays_;
  std::function<void(const std::string&)> playedListener_;
  std::vector<Ref<AudioSource>> playing_;
};

void RegisterAudioTypes();

}  // namespace qh
