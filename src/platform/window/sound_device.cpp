/*
 * Feeds the mixer's sound to SDL through a callback on SDL's audio thread. After Open, Update
 * hands the mixer the engine's current voices while Fill pulls samples from it; the mixer's lock
 * keeps the two apart.
 */
#include "platform/window/sound_device.h"

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/services/debug_log.h"

namespace qh {

SoundDevice::~SoundDevice() {
  // Must come before mixer_ is destroyed, because Fill uses it until the device is closed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundDevice::Fill;
  want.userdata = this;
  // The mixer is made for the rate the device takes, before the device first asks for sound.
  mixer_ = std::make_unique<SoundMixer>(want.freq);
  // With no allowed changes SDL converts for the hardware itself, so the stream keeps the rate
  // mixer_ was built with.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) return std::string("no sound device: ") + SDL_GetError();
  SDL_PauseAudioDevice(device_, 0);
  return {};
}

void SoundDevice::Update(Engine& engine) {
  if (!device_) return;
  for (std::string& problem : mixer_->Set(ListenTo(engine)))
    engine.log().Error(std::move(problem));
}

void SoundDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SoundDevice::Fill(void* self, unsigned char* stream, int bytes) {
  // A stereo frame is two floats, so 8192 bytes ask for 1024 frames.
  static_cast<SoundDevice*>(self)->mixer_->Render(reinterpret_cast<float*>(stream),
                                                  bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace qh
