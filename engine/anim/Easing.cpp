/*
 * Maps linear progress to eased progress with one closed formula per curve. Input is clamped to 0
 * … 1 first, so a caller that runs past the end still gets the end value.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pawlish {
namespace {

constexpr float BACK = 1.70158f;
constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted to its own centre and raised to meet its
// neighbour at 1. For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(PI * t));
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + u * u * ((BACK + 1.f) * u + BACK);
    }
    case Ease::InBack: return t * t * ((BACK + 1.f) * t - BACK);
    case Ease::OutElastic:
      // The formula gives about 1.0005 at t = 1, so the ends are returned directly.
      if (t <= 0.f || t >= 1.f) return t;
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * PI / 3.f)) + 1.f;
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace pawlish
