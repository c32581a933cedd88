#pragma once

#include <cstdint>
#include <string_view>

namespace qh::anim {

// 32-bit FNV-1a over the bytes of the name (offset basis 2166136261, prime 16777619). Every place the
// animation layer hashes a state or parameter name uses this, so a hash computed by game code at compile time
// matches the one the animator reports.
constexpr std::uint32_t StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace qh::anim
