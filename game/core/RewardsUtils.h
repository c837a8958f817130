#pragma once
#include <algorithm>
#include <vector>

namespace pawlish {

class RewardsUtils {
 public:
  // `parts` equal shares rounded down, the remainder added to the last: 12 in 5 is 2, 2, 2, 2, 4.
  static std::vector<int> DistributeReward(int amount, int parts) {
    if (parts <= 0) return {};
    std::vector<int> shares(static_cast<size_t>(parts), amount / parts);
    shares.back() += amount - (amount / parts) * parts;
    return shares;
  }
  // How many pictures show `value`: proportional on the scale maxActualValue → maxShownValue,
  // held in [minValue, maxShownValue], then cut.  Interpolate(300, 20, 100, 4) is 6.
  static int Interpolate(int maxActualValue, int maxShownValue, int value, int minValue) {
    if (maxActualValue == 0) return minValue;
    const float shown = static_cast<float>(maxShownValue) / static_cast<float>(maxActualValue) * static_cast<float>(value);
    return static_cast<int>(std::min(std::max(shown, static_cast<float>(minValue)), static_cast<float>(maxShownValue)));
  }
};

}  // namespace pawlish
