#pragma once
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
};

}  // namespace pawlish
