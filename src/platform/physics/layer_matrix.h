#pragma once

// Which layer pairs may touch. Symmetric; by default every layer interacts with every other.

#include <array>
#include <cstdint>

namespace qh::physics {

inline constexpr uint32_t kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(kAllLayers); }

  // Layers must be below kLayerCount; the world validates before calling.
  void Set(uint32_t a, uint32_t b, bool interact) {
    SetBit(a, b, interact);
    SetBit(b, a, interact);
  }
  bool Interacts(uint32_t a, uint32_t b) const { return ((rows_[a] >> b) & 1u) != 0; }

 private:
  void SetBit(uint32_t row, uint32_t bit, bool on) {
    if (on) {
      rows_[row] |= 1u << bit;
    } else {
      rows_[row] &= ~(1u << bit);
    }
  }
  std::array<uint32_t, kLayerCount> rows_{};
};

}  // namespace qh::physics
