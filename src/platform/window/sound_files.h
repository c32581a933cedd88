#pragma once
// The WAV files clips name, read once each and kept, converted to the mixer's rate and to one channel (the
// mixer places every sound itself). A file that cannot be read is said once, naming it and the clip, and
// the clip keeps its made-up sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

struct SoundSamples {
  std::vector<float> mono;  // at the rate the files were read for, -1..1
  float Seconds(int rate) const { return static_cast<float>(mono.size()) / static_cast<float>(rate); }
};

// Reads a WAV file of any format SDL knows into mono floats at `rate`; null with `error` set otherwise.
std::shared_ptr<const SoundSamples> LoadWavFile(const std::string& path, int rate, std::string& error);

class SoundFiles {
 public:
  explicit SoundFiles(int rate) : rate_(rate) {}
  // The clip's file's sound, or null when it has none that plays; a first failure adds its message.
  std::shared_ptr<const SoundSamples> Get(const std::string& clip, const std::string& file,
                                          std::vector<std::string>& problems);

 private:
  int rate_;
  std::map<std::string, std::shared_ptr<const SoundSamples>> read_;  // by file; null when it failed
};

}  // namespace qh
