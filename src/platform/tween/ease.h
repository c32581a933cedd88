#pragma once

#include <optional>
#include <span>
#include <string_view>

// Robert Penner's easing curves, the set every tweening tool ships, so designers can name them in data files.

namespace qh::anim {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in 0..1; t outside is clamped. Evaluate(e, 0) is exactly 0 and Evaluate(e, 1) exactly
// 1 for every curve (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

// "InQuart", "OutQuad", ...: the enumerator's own name, case-sensitive.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);
std::span<const Ease> AllEases();

}  // namespace qh::anim
