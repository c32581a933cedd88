#include "platform/services/random.h"

#include <algorithm>
#include <cmath>

namespace qh {

namespace {
// One fixed stream for every seed: the seed alone must pick the sequence. 54 is the stream of the
// reference demo, which lets the tests check our output against its published numbers.
constexpr std::uint64_t kStream = 54u;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

void Random::Seed(std::uint32_t seed) {
  state_ = 0;
  inc_ = (kStream << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
  // Reject the few lowest raw values that would make some results one draw more likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The span of two ints can exceed INT_MAX but always fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(static_cast<std::int64_t>(lo) + Below(span));
}

float Random::Value() {
  // 24 bits is a float's precision; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(Next() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float lo, float hi) {
  const float t = Value();
  const float v = lo + (hi - lo) * t;
  // Rounding in the line above can step just past an end; the promise is the closed interval.
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

std::string NewGuid(Random& random) {
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    std::uint32_t r = random.Next();
    for (int k = 0; k < 4; ++k)
      bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace qh
