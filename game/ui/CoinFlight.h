#pragma once
#include <functional>
#include <string>

#include "engine/scene/Geometry.h"

namespace pawlish {

// One picture flown along a three-point path in the manager's fly-in layer, between points
// measured from the canvas centre.  The middle point wanders up to 100 units each way, so a
// handful of coins fans out instead of flying in a line.
class CoinFlight {
 public:
  static constexpr float SPREAD = 100.f;
  // Where coins land: the coin icon of the shared counter.
  static Vec2 CoinTarget();

  static void Fly(const std::string& picture, Vec2 start, Vec2 end, float delay, float duration,
                  std::function<void()> onStart, std::function<void()> onLand);
};

}  // namespace pawlish
