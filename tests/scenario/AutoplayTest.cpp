// The autoplayer plays every authored main level with the default boosters and the upgrades a
// player owns by then.
#include <gtest/gtest.h>

#include <set>

#include "tests/scenario/ScenarioScript.h"

namespace pawlish::scenario {
namespace {

// Main levels in the authored configuration; a new level needs a new entry here, which is the point:
// whoever adds a level checks that it can be won.
constexpr int MAIN_LEVELS = 12;

// The upgrades a player owns by a level: the second grooming table (GroomingTable 1, on sale from
// level index 3) wherever visitors order GROOMING2, which only that table does.
Json UpgradesFor(int index) {
  static const std::set<int> groomingTwo = {4, 5, 7, 8, 9, 10, 11};
  return groomingTwo.count(index) ? Json{{"GroomingTable", 1}} : Json::object();
}

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, IsWon) {
  const int index = GetParam();
  const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"seed", 1}}),
                                      Line({{"cmd", "player"}, {"set", {{"upgrades", UpgradesFor(index)}}}}),
                                      Line({{"cmd", "level"}, {"index", index}}), Line({{"cmd", "autoplay"}, {"maxSeconds", 600}})});
  ASSERT_EQ(out.exitCode, 0);
  ASSERT_TRUE(out.Of("error").empty()) << out.text.substr(0, 4000);
  const std::vector<Json> result = out.Of("autoplay");
  ASSERT_EQ(result.size(), 1u);
  const Json& r = result[0]["autoplay"];
  EXPECT_EQ(r["result"], "won") << r.dump();
  EXPECT_EQ(DriverOutput::Count(out.lines, "end", "won"), 1);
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
