// The autoplayer wins every authored main level with the default boosters.
#include <gtest/gtest.h>

#include <set>

#include "tests/scenario/ScenarioScript.h"

namespace pawlish::scenario {
namespace {

// Main levels in the authored configuration; a new level needs a new entry here, which is the point:
// whoever adds a level checks that it can be won.
constexpr int MAIN_LEVELS = 12;

// Levels a fresh save cannot win, whoever plays: level 11 orders GROOMING2 for three visitors, a
// service only the second grooming table offers (from the GroomingTable upgrade on), and loses at
// three lost visitors.  When the content changes this list must shrink.
const std::set<int> CONTENT_FAULTS = {11};

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, IsWon) {
  const int index = GetParam();
  const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"seed", 1}}), Line({{"cmd", "level"}, {"index", index}}),
                                      Line({{"cmd", "autoplay"}, {"maxSeconds", 600}})});
  ASSERT_EQ(out.exitCode, 0);
  ASSERT_TRUE(out.Of("error").empty()) << out.text.substr(0, 4000);
  const std::vector<Json> result = out.Of("autoplay");
  ASSERT_EQ(result.size(), 1u);
  const Json& r = result[0]["autoplay"];
  const char* expected = CONTENT_FAULTS.count(index) ? "lost" : "won";
  EXPECT_EQ(r["result"], expected) << r.dump();
  EXPECT_EQ(DriverOutput::Count(out.lines, "end", expected), 1);
  EXPECT_EQ(r["served"].get<int>(), DriverOutput::Count(out.lines, "event", "SERVE_CLIENTS")) << "served counts the events";
  EXPECT_GT(r["coins"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(MainLevels, AutoplayLevel, ::testing::Range(0, MAIN_LEVELS));

// maxSeconds cuts the play short and leaves the level running.
TEST(Autoplay, StopsAtMaxSecondsWithTheLevelRunning) {
  const DriverOutput out = RunDriver({Line({{"cmd", "level"}, {"index", 0}}), Line({{"cmd", "autoplay"}, {"maxSeconds", 5}}),
                                      State()});
  const std::vector<Json> result = out.Of("autoplay");
  ASSERT_EQ(result.size(), 1u) << out.text;
  EXPECT_EQ(result[0]["autoplay"]["result"], "running");
  EXPECT_EQ(result[0]["autoplay"]["seconds"], 5.0);
  EXPECT_TRUE(out.State(0)["playing"].get<bool>());
  EXPECT_EQ(out.State(0)["time"], 5.0);
}

TEST(Autoplay, WithoutALevelIsAnError) {
  const DriverOutput out = RunDriver({Line({{"cmd", "autoplay"}})});
  ASSERT_EQ(out.Of("error").size(), 1u) << out.text;
  EXPECT_TRUE(out.Of("autoplay").empty());
}

}  // namespace
}  // namespace pawlish::scenario
