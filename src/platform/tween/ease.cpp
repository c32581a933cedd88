/*
 * Maps progress to eased progress through one switch, and converts between curves and their names.
 * Evaluate() answers both ends and NaN itself, so the formulas in Curve() see only t strictly
 * between 0 and 1. ParseEase(), EaseName() and AllEases() all draw on kNames, so a new curve needs
 * a row there as well as a case in Curve().
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace qh::anim {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Strength of the Back overshoot: with this value InBack dips to about -0.1 before it rises.
constexpr float kBack = 1.70158f;

// Row order is also the order AllEases() returns. The size must match the list: too many rows do
// not compile, but too few leave trailing entries that are Linear with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames = {{
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

constexpr std::array<Ease, kNames.size()> kAll = [] {
  std::array<Ease, kNames.size()> all{};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    all[i] = kNames[i].first;
  return all;
}();

// In-curves of the polynomial family; the Out and InOut forms are derived from them below.
float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i)
    r *= t;
  return r;
}
float InPower(float t, int n) {
  return Power(t, n);
}
// The in-curve rotated half a turn, so it starts fast and settles: for n = 2, t = 0.25 gives 1 -
// 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 the first reaches 4 * 0.125 = 0.5,
  // and the second begins at 1 - 1 / 2 = 0.5.
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own low point and raised. Neighbours meet
// at 1: at t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75. Changing one constant
// alone opens a jump.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
      const float u = 2.0f * t;
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
    }
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 to 0. At t = 0.5 it is -0.5 and the result is about 1.088, already past the
      // target.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      // Each half is halved in height, so the strength is raised to compensate: about 2.595 dips
      // to -0.2, which halves to the same -0.1 as InBack.
      constexpr float c2 = kBack * 1.525f;
      const float u = 2.0f * t;
      return t < 0.5f ? (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f
                      : ((u - 2.0f) * (u - 2.0f) * ((c2 + 1.0f) * (u - 2.0f) + c2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
      constexpr float c4 = 2.0f * kPi / 3.0f;
      // The phase puts the sine at -pi/2 when t nears 1, so the swing ends on a peak of 1.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      constexpr float c4 = 2.0f * kPi / 3.0f;
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c5 = 2.0f * kPi / 4.5f;
      // At t = 0.5 the angle is -1.125 * c5 = -pi/2, so s is -1 and both halves give 0.5.
      const float s = std::sin((20.0f * t - 11.125f) * c5);
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                      : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is no enumerator, such as a cast integer; it then behaves as
  // Linear, the name EaseName() gives it too.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // The closed forms of Expo, Elastic and Bounce only come near 0 and 1 at the ends; a tween must land
  // exactly.
  if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [ease, easeName] : kNames) {
    if (easeName == name) return ease;
  }
  // An unknown name gives no value rather than Linear, so a caller can tell a misspelling from a
  // real choice.
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, easeName] : kNames) {
    if (e == ease) return easeName;
  }
  return "Linear";
}

std::span<const Ease> AllEases() {
  // kAll has static storage, so the span stays valid for the whole run.
  return kAll;
}

}  // namespace qh::anim
