#pragma once
// The desktop's sound: what the audio sources play, their clips and their one-shots, mixed to stereo. A clip
// that names a WAV file plays it; any other is a generated sound of its length, distinct per name (a short
// tone that fades for effects, a repeating four-note figure for a loop such as music). Kept apart from the
// device so the mix can be checked without one.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/window/sound_files.h"

namespace qh {

class Engine;

// One playing source as the last frame left it.
struct Voice {
  uint64_t source = 0;  // the source's object id, so a voice keeps its place in the sound between frames
  int shot = -1;        // which of the source's one-shots, or -1 for its own clip
  std::string clip;
  std::string file;  // the clip's WAV file, or empty
  float length = 0;  // seconds; 0 for a clip of unknown length
  bool loop = false;
  float time = 0;  // where the source's clock is in the clip
  float pitch = 1;
  float left = 0, right = 0;  // gains after volume, distance and side
};

struct SoundFrame {
  std::vector<Voice> voices;
  float lowpassHz = 22000;  // the mixer's low-pass cutoff (muffled sound through a wall)
};

// The playing sources of the engine as the camera's ears hear them: volume, pitch and loop from the source,
// distance attenuation and side by `spatialBlend` (0 the same everywhere, 1 fully placed), and the lowest
// "LowpassSimple" of the scene's mixers. Paused and muted sources are silent.
SoundFrame ListenTo(Engine& engine);

// The generated sound of a clip at time t (seconds, from its start), -1..1.
float ClipSample(const std::string& clip, float length, bool loop, float t);

class SoundMixer {
 public:
  explicit SoundMixer(int sampleRate) : rate_(sampleRate), files_(sampleRate) {}
  // From the game thread once a frame. Returns what went wrong with sound files met for the first time.
  std::vector<std::string> Set(SoundFrame frame);
  // From the device: `frames` stereo frames, interleaved.
  void Render(float* out, int frames);

 private:
  struct Playing {
    Voice voice;
    float at = 0;  // the mixer's own clock in the clip, kept smooth between frames
    std::shared_ptr<const SoundSamples> samples;  // the file's sound; null: the generated one
  };
  float Sample(const Playing& p) const;
  using Key = std::pair<uint64_t, int>;
  std::mutex lock_;
  int rate_;
  SoundFiles files_;  // the game thread's alone
  std::map<Key, Playing> playing_;
  float lowpassHz_ = 22000;
  float filtered_[2] = {0, 0};
};

}  // namespace qh
