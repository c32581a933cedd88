#pragma once
// The frame clock as scripts read it.
#include <cstdint>

namespace qh {

struct FrameTime {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;
  // Pausing freezes time at the smallest positive float rather than 0, so divisions by the scale stay finite.
  static constexpr float kFrozenTimeScale = 0x1p-149f;

  float deltaTime = 0;          // scaled; the fixed step inside physics steps
  float unscaledDeltaTime = 0;  // real
  float timeScale = 1;
  double time = 0;       // game clock, scaled
  double fixedTime = 0;  // game clock of the last physics step
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;  // scaled
  uint64_t frameCount = 0;
};

}  // namespace qh
