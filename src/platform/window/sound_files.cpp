/*
 * Decodes WAV files through SDL and caches the result by file path. Get looks in read_ first and
 * calls LoadWavFile on a miss; a null result makes SoundMixer synthesise the clip instead. read_
 * has no lock, so Get must not run on two threads at once.
 */
#include "platform/window/sound_files.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace qh {

std::shared_ptr<const SoundSamples> LoadWavFile(const std::string& path, int rate, std::string& error) {
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  // An empty data chunk may come back as no buffer at all: there is nothing to convert or copy.
  if (!data || bytes == 0) {
    SDL_FreeWAV(data);
    error = "it holds no sound";
    return nullptr;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, rate) <
      0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
  // the input.
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult) + 16);
  std::memcpy(buffer.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The conversion fills in len_cvt; when none was needed, the data keeps its own length.
  const int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
  auto out = std::make_shared<SoundSamples>();
  out->mono.resize(static_cast<size_t>(converted) / sizeof(float));
  // SoundMixer::Sample takes a looping position modulo mono.size(), so an empty result must not
  // get out.
  if (out->mono.empty()) {
    error = "it holds no sound";
    return nullptr;
  }
  std::memcpy(out->mono.data(), buffer.data(), out->mono.size() * sizeof(float));
  return out;
}

std::shared_ptr<const SoundSamples> SoundFiles::Get(const std::string& clip, const std::string& file,
                                                    std::vector<std::string>& problems) {
  if (file.empty()) return nullptr;
  auto it = read_.find(file);
  if (it != read_.end()) return it->second;
  std::string error;
  auto samples = LoadWavFile(file, rate_, error);
  if (!samples)
    problems.push_back(file + ": clip \"" + clip + "\": the sound file cannot be played (" + error +
                       "): its made-up sound plays instead");
  // A failure is stored as null too, so the file is neither read nor reported again, even for
  // another clip.
  return read_[file] = samples;
}

}  // namespace qh
