#pragma once
// The SDL audio device playing a SoundMixer. A machine without a sound device plays on in silence.
#include <memory>
#include <string>

#include "platform/window/sound_mixer.h"

namespace qh {

class SoundDevice {
 public:
  SoundDevice() = default;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();
  // Empty on success, else why there is no sound.
  std::string Open();
  // Once a frame: what the engine's sources play now.
  void Update(Engine& engine);
  // A paused game is silent, though its sources still count as playing.
  void SetPaused(bool paused);

 private:
  static void Fill(void* self, unsigned char* stream, int bytes);
  std::unique_ptr<SoundMixer> mixer_;
  unsigned device_ = 0;
};

}  // namespace qh
