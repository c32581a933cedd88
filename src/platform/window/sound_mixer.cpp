#include "platform/window/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_state.h"

namespace qh {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Nearer than this a placed source is at full volume; beyond, it falls off as 1 / distance.
constexpr float kFullVolumeDistance = 1.5f;
// Leaves room for several sources at once without clipping.
constexpr float kMasterGain = 0.25f;
// A clip this far out of step with the game's clock is put back in step (a seek, a restart).
constexpr float kResyncSeconds = 0.15f;

float Frequency(const std::string& clip, int step) {
  static constexpr float kScale[] = {220.0f, 246.9f, 277.2f, 329.6f, 370.0f, 440.0f, 493.9f, 554.4f};
  size_t h = std::hash<std::string>{}(clip) + static_cast<size_t>(step) * 2654435761u;
  return kScale[h % 8] * ((h / 8) % 2 ? 1.f : 0.5f);
}

}  // namespace

float ClipSample(const std::string& clip, float length, bool loop, float t) {
  if (t < 0) return 0;
  if (loop) {
    // A figure of four notes, half a second each, from the clip's name.
    const float note = 0.5f;
    int step = static_cast<int>(t / note) % 4;
    float in = std::fmod(t, note);
    float env = std::min(1.f, in / 0.02f) * (1 - 0.6f * in / note);
    return 0.6f * env * std::sin(kTwoPi * Frequency(clip, step) * t);
  }
  float span = length > 0 ? std::min(length, 1.5f) : 0.3f;
  if (t >= span) return 0;
  float env = std::min(1.f, t / 0.01f) * std::pow(1 - t / span, 1.5f);
  float f = Frequency(clip, 0);
  // A touch of the octave makes it a sound rather than a test tone.
  return env * (0.8f * std::sin(kTwoPi * f * t) + 0.2f * std::sin(kTwoPi * 2 * f * t));
}

SoundFrame ListenTo(Engine& engine) {
  SoundFrame frame;
  Camera* ears = Camera::Main(engine);
  AssetStore::Of(engine).ForEach("mixer", [&](const Asset& a) {
    float hz = 0;
    if (static_cast<const AudioMixer&>(a).GetFloat("LowpassSimple", hz))
      frame.lowpassHz = std::min(frame.lowpassHz, hz);
  });
  for (AudioSource* s : engine.FindObjectsOfType<AudioSource>()) {
    if (!s->isPlaying() || s->paused() || s->mute || !s->isActiveAndEnabled()) continue;
    float gain = std::clamp(s->volume, 0.f, 1.f), side = 0;
    float blend = std::clamp(s->spatialBlend, 0.f, 1.f);
    if (ears && blend > 0) {
      Vec3 to = s->transform().position() - ears->transform().position();
      float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
      float placed = d <= kFullVolumeDistance ? 1 : kFullVolumeDistance / d;
      gain *= (1 - blend) + blend * placed;
      if (d > 1e-3f) {
        Vec3 r = ears->transform().right();
        side = blend * (to.x * r.x + to.y * r.y + to.z * r.z) / d;
      }
    }
    // Equal-power panning keeps a sound passing from side to side at one loudness.
    float angle = (side + 1) * 0.25f * 3.14159265f;
    ObjectId id = s->id();
    const uint64_t key = uint64_t{id.generation} << 32 | id.index;
    const float pitch = std::max(s->pitch, 0.f), left = gain * std::cos(angle),
                right = gain * std::sin(angle);
    if (AudioClip* clip = s->clip.get(); clip && s->clipPlaying())
      frame.voices.push_back(
          {key, -1, clip->name, clip->file, clip->length, s->loop, s->time(), pitch, left, right});
    int shot = 0;
    for (const AudioSource::OneShot& o : s->oneShots()) {
      const float scale = std::clamp(o.volumeScale, 0.f, 1.f);
      if (AudioClip* clip = o.clip.get())
        frame.voices.push_back({key, shot, clip->name, clip->file, clip->length, false, o.time, pitch,
                                left * scale, right * scale});
      ++shot;
    }
  }
  return frame;
}

std::vector<std::string> SoundMixer::Set(SoundFrame frame) {
  // Files are read here, before the device's lock is taken, so a first read never stalls the sound.
  std::vector<std::string> problems;
  std::vector<std::shared_ptr<const SoundSamples>> samples;
  for (const Voice& v : frame.voices)
    samples.push_back(files_.Get(v.clip, v.file, problems));
  std::lock_guard<std::mutex> hold(lock_);
  std::map<Key, Playing> next;
  for (size_t i = 0; i < frame.voices.size(); ++i) {
    Voice& v = frame.voices[i];
    const Key key{v.source, v.shot};
    auto it = playing_.find(key);
    float at = v.time;
    if (it != playing_.end() && it->second.voice.clip == v.clip &&
        std::fabs(it->second.at - v.time) < kResyncSeconds)
      at = it->second.at;
    next[key] = {std::move(v), at, samples[i]};
  }
  playing_ = std::move(next);
  lowpassHz_ = frame.lowpassHz;
  return problems;
}

float SoundMixer::Sample(const Playing& p) const {
  if (!p.samples) return ClipSample(p.voice.clip, p.voice.length, p.voice.loop, p.at);
  const std::vector<float>& mono = p.samples->mono;
  if (p.at < 0) return 0;
  auto i = static_cast<size_t>(p.at * static_cast<float>(rate_));
  if (p.voice.loop) i %= mono.size();
  return i < mono.size() ? mono[i] : 0;
}

void SoundMixer::Render(float* out, int frames) {
  std::lock_guard<std::mutex> hold(lock_);
  const float dt = 1.f / static_cast<float>(rate_);
  const float alpha = 1 - std::exp(-kTwoPi * std::clamp(lowpassHz_, 10.f, 22000.f) * dt);
  for (int i = 0; i < frames; ++i) {
    float l = 0, r = 0;
    for (auto& [id, p] : playing_) {
      float s = Sample(p);
      l += s * p.voice.left;
      r += s * p.voice.right;
      p.at += dt * p.voice.pitch;
    }
    filtered_[0] += alpha * (l - filtered_[0]);
    filtered_[1] += alpha * (r - filtered_[1]);
    out[2 * i] = std::clamp(filtered_[0] * kMasterGain, -1.f, 1.f);
    out[2 * i + 1] = std::clamp(filtered_[1] * kMasterGain, -1.f, 1.f);
  }
}

}  // namespace qh
