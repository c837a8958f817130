#include "engine/render/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace pawlish {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// The border point of the unit square in the direction `turn` (0…1, clockwise from the top).
Vec2 BorderPoint(float turn) {
  const float angle = turn * TWO_PI;
  const float dx = std::sin(angle), dy = std::cos(angle);
  const float t = 1.f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + 0.5f * dx * t, 0.5f + 0.5f * dy * t};
}

}  // namespace

std::vector<Vec2> RadialFillFan(float amount) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0.f) return {};
  std::vector<Vec2> fan{{0.5f, 0.5f}, {0.5f, 1.f}};
  // The corners sit at 1/8, 3/8, 5/8 and 7/8 of the turn.
  for (float corner = 0.125f; corner < amount; corner += 0.25f) fan.push_back(BorderPoint(corner));
  fan.push_back(BorderPoint(amount));
  return fan;
}

}  // namespace pawlish
