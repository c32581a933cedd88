#include "platform/tween/noise.h"

#include <cmath>

namespace qh::anim {
namespace {

// Integer mixer (Chris Wellons' "lowbias32"): cheap, and neighbouring lattice cells come out unrelated.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// A gradient in -1..1 for one lattice point.
float Gradient(std::int64_t cell, std::uint32_t seed) {
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell));
  const std::uint32_t h = Mix(low ^ Mix(seed + 0x9e3779b9u));
  return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float GradientNoise1D(float x, std::uint32_t seed) {
  const float floorX = std::floor(x);
  const auto cell = static_cast<std::int64_t>(floorX);
  const float f = x - floorX;
  const float n0 = Gradient(cell, seed) * f;
  const float n1 = Gradient(cell + 1, seed) * (f - 1.0f);
  // The 1D sum peaks at 0.5 for unit gradients; doubling spreads it over -1..1.
  return 2.0f * (n0 + (n1 - n0) * Fade(f));
}

}  // namespace qh::anim
