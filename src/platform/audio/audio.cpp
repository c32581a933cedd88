/*
 * Sources hold their own play state, and AudioSystem moves it forward once per frame. Play and
 * PlayOneShot reset or add state, record the start, then list the source with the system;
 * BeginFrame advances the listed sources and drops those that have ended or been destroyed. Stop
 * only clears state, so a stopped source leaves the list at the next BeginFrame.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace qh {

void AudioSource::OnActiveAndEnabledChanged(bool on) {
  // A source switched off falls silent; one that plays on waking starts again each time it comes back on,
  // so a flat switched back on is heard again.
  if (!on)
    Stop();
  else if (playOnAwake && clip)
    Play();
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  // Playing a paused source starts its clip over instead of resuming it.
  paused_ = false;
  time_ = 0;
  AudioSystem& audio = AudioSystem::Of(engine());
  audio.Played(*clip);
  audio.Playing(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  // Keeps the longest remainder: with 2 s left, adding a 0.5 s clip leaves 2, so a short sound
  // cannot end isPlaying() early.
  oneShotLeft_ = std::max(oneShotLeft_, oneShot->length);
  oneShots_.push_back({oneShot, 0, volumeScale});
  AudioSystem& audio = AudioSystem::Of(engine());
  audio.Played(*oneShot);
  audio.Playing(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShotLeft_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Takes hold only while the source's own clip plays; one-shots alone cannot be paused.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return (playing_ && !paused_) || oneShotLeft_ > 0;
}

void AudioSource::Advance(float realSeconds) {
  if (paused_) return;
  // The sign of pitch is dropped, so time never runs backwards: half a second at pitch -2 counts
  // as 1 s heard.
  float heard = realSeconds * std::fabs(pitch);
  if (oneShotLeft_ > 0) oneShotLeft_ = std::max(0.f, oneShotLeft_ - heard);
  for (OneShot& shot : oneShots_)
    shot.time += heard;
  std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.clip || shot.time >= shot.clip->length; });
  if (!playing_ || !clip) return;
  time_ += heard;
  float length = clip->length;
  // Ends an empty clip even when looping, because fmod by a zero length would give NaN.
  if (length <= 0) {
    playing_ = false;
    time_ = 0;
  } else if (time_ >= length) {
    if (loop) {
      // Carries the overshoot into the next round: a 2 s clip at 2.3 s goes on from 0.3.
      time_ = std::fmod(time_, length);
    } else {
      playing_ = false;
      time_ = 0;
    }
  }
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .ReadOnly("isPlaying", &AudioSource::isPlaying)
      .ReadOnly("time", &AudioSource::time)
      .Operation("Play", &AudioSource::Play)
      .Operation("PlayOneShot", &AudioSource::PlayOneShotClip)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
  auto it = parameters.find(parameter);
  // Only parameters the mixer already has can be set; an unknown name is refused, not added.
  if (it == parameters.end()) return false;
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = parameters.find(parameter);
  if (it == parameters.end()) return false;
  value = it->second;
  return true;
}

void AudioMixer::Describe(TypeBuilder<AudioMixer>& t) {
  t.Operation("SetFloat", &AudioMixer::SetFloat);
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  return engine.System<AudioSystem>();
}

void AudioSystem::Playing(AudioSource& source) {
  // One entry per source, or a source started twice would advance twice per frame.
  for (auto& r : playing_)
    if (r.get() == &source) return;
  playing_.emplace_back(&source);
}

void AudioSystem::BeginFrame() {
  if (playing_.empty()) return;
  // Unscaled time keeps sounds running while the game's time scale is zero.
  float dt = engine_.time().unscaledDeltaTime;
  std::erase_if(playing_, [&](Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    if (!s) return true;
    s->Advance(dt);
    // Paused sources stay listed because UnPause only clears the flag and does not list them
    // again.
    return !s->isPlaying() && !s->paused();
  });
}

int AudioSystem::PlayCount(const std::string& clipName) const {
  auto it = plays_.find(clipName);
  return it == plays_.end() ? 0 : it->second;
}

void RegisterAudioTypes() {
  RegisterType<AudioSource>();
  RegisterType<AudioMixer>();
  AssetKinds::Get().Register(
      {"mixers", "mixer", [](const std::string& name, const nlohmann::json& entry, std::string& error) {
         auto mixer = std::make_unique<AudioMixer>();
         mixer->name = name;
         if (!entry.is_object()) {
           error = "a mixer is an object of parameter names and numbers";
           return std::unique_ptr<Asset>();
         }
         for (auto& [k, v] : entry.items()) {
           if (!v.is_number()) {
             error = "mixer parameter \"" + k + "\" must be a number";
             // One bad value rejects the whole mixer, including the parameters already read.
             return std::unique_ptr<Asset>();
           }
           mixer->parameters[k] = v.get<float>();
         }
         return std::unique_ptr<Asset>(std::move(mixer));
       }});
}

}  // namespace qh
