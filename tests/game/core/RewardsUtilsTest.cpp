// Splitting a reward into flying pieces and choosing how many pictures show an amount.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/core/RewardsUtils.h"

namespace pawlish {
namespace {

TEST(RewardsUtilsTest, SharesAreEqualWithTheRemainderOnTheLast) {
  struct Case {
    int amount, parts;
    std::vector<int> shares;
  };
  const Case cases[] = {
      {10, 4, {2, 2, 2, 4}},
      {3, 4, {0, 0, 0, 3}},  // fewer coins than pieces: the early pieces carry nothing
      {7, 5, {1, 1, 1, 1, 3}},
      {5, 1, {5}},
      {5, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " in " << c.parts);
    const std::vector<int> shares = RewardsUtils::DistributeReward(c.amount, c.parts);
    EXPECT_EQ(shares, c.shares);
    if (!shares.empty()) {
      EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.amount);
    }
  }
}

TEST(RewardsUtilsTest, PictureCountsScaleAndAreHeldInRange) {
  struct Case {
    int maxActual, maxShown, value, minValue, expected;
  };
  const Case cases[] = {
      {300, 20, 100, 4, 6},   // 6.67 is cut, not rounded
      {10, 20, 3, 4, 6},
      {300, 20, 30, 4, 4},    // too few: held at the minimum
      {300, 20, 9000, 4, 20}, // too many: held at the maximum
      {10, 20, 1, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " on " << c.maxActual << "→" << c.maxShown);
    EXPECT_EQ(RewardsUtils::Interpolate(c.maxActual, c.maxShown, c.value, c.minValue), c.expected);
  }
}

}  // namespace
}  // namespace pawlish
