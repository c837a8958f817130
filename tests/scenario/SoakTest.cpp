// A long run in one game: after a warm-up, playing more levels must not take more memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/scenario/DriverProcess.h"

namespace pawlish::scenario {
namespace {

constexpr int WARM_UP_LEVELS = 20;
constexpr int LEVELS = 100;
// Page-sized jitter of the allocator; a leak of a few KB per level is well above it.
constexpr long MAX_GROWTH_KB = 160;

TEST(SoakTest, ResidentMemoryStaysFlatOverAHundredLevelsAfterTheWarmUp) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "too slow and the sanitizer's allocator holds freed memory; scripts/soak runs it";
#endif
  DriverProcess driver;
  driver.Send({{"cmd", "reset"}, {"seed", 1}});
  std::vector<long> rss;
  for (int level = 0; level < LEVELS; ++level) {
    driver.Send({{"cmd", "level"}, {"index", level}});
    driver.Send({{"cmd", "autoplay"}, {"maxSeconds", 900}});
    ASSERT_TRUE(driver.Await("autoplay")) << "level " << level;
    rss.push_back(driver.RssKb());
  }
  const long settled = rss[WARM_UP_LEVELS - 1];
  const long highest = *std::max_element(rss.begin() + WARM_UP_LEVELS, rss.end());
  EXPECT_LE(highest - settled, MAX_GROWTH_KB) << "RSS " << settled << " KB after " << WARM_UP_LEVELS
                                              << " levels, up to " << highest << " KB after " << LEVELS;
}

}  // namespace
}  // namespace pawlish::scenario
