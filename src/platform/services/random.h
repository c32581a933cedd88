#pragma once

#include <cstdint>
#include <string>

namespace qh {

// PCG32 (O'Neill's pcg32, XSH-RR output), written out here so a seed gives the same sequence
// with every compiler and standard library; std distributions do not promise that, and replays
// and scenario files depend on it.
class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x853c49e6u;

  Random() { Seed(kDefaultSeed); }
  explicit Random(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed);

  // The next raw 32 bits.
  std::uint32_t Next();
  // lo..hi-1, every value equally likely; lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform in [lo, hi], both ends included; the order of lo and hi does not matter.
  float Range(float lo, float hi);
  // Uniform in [0, 1], both ends included.
  float Value();

 private:
  // Uniform in 0..bound-1 without the bias of a plain modulo.
  std::uint32_t Below(std::uint32_t bound);

  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

// A random GUID in its standard text form (version 4: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case
// hex), drawn from `random` so that a seeded run hands out the same ids every time.
std::string NewGuid(Random& random);

}  // namespace qh
