#pragma once

#include <cstdint>

namespace qh::anim {

// 1D Perlin gradient noise: smooth (quintic fade, so velocity and acceleration are continuous), roughly in
// -1..1, 0 at every integer x, and the same for the same (x, seed). Different seeds give unrelated curves.
float GradientNoise1D(float x, std::uint32_t seed);

}  // namespace qh::anim
