// The campaign as players play it, from a fresh save through the screens: the curve the levels
// and the upgrade ladders are authored to.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/scenario/DriverRun.h"

namespace pawlish::scenario {
namespace {

int MainLevelCount() {
  std::ifstream file(std::string(PAWLISH_SOURCE_CONTENT_DIR) + "/gamedata.json");
  const Json data = Json::parse(file);
  return static_cast<int>(data["mainLevelsSet"]["levelsOrder"].size());
}

struct Campaign {
  std::vector<Json> attempts;
  Json end;
  std::map<int, int> tries;  // per level index, attempts up to its win
  std::string Table() const {
    std::ostringstream out;
    for (const Json& a : attempts) out << a.dump() << "\n";
    return out.str();
  }
};

Campaign Play(const char* policy, int levels) {
  const DriverOutput out = RunDriver({Line({{"cmd", "reset"}, {"prefs", {{"TCandPrivacy", "accepted"}}}}),
                                      Line({{"cmd", "campaign"}, {"levels", levels}, {"policy", policy}})});
  Campaign c;
  for (const Json& line : out.Of("attempt")) {
    c.attempts.push_back(line["attempt"]);
    c.tries[line["attempt"]["index"].get<int>()] = line["attempt"]["try"].get<int>();
  }
  const auto ends = out.Of("campaignEnd");
  if (!ends.empty()) c.end = ends.back()["campaignEnd"];
  EXPECT_TRUE(out.Of("error").empty()) << out.text;
  return c;
}

// Each attempt's level must be won by the try `maxTries`, with every station it orders owned.
void ExpectWonWithin(const Campaign& c, int levels, int maxTries) {
  ASSERT_EQ(c.end["levelIndex"], levels) << c.Table();
  for (const Json& a : c.attempts) {
    EXPECT_EQ(a["missing"], "") << "level index " << a["index"] << " orders what the salon lacks\n" << c.Table();
    if (a["result"] == "won") {
      EXPECT_LE(a["try"].get<int>(), maxTries) << "level index " << a["index"] << "\n" << c.Table();
    }
  }
  for (int index = 0; index < levels; ++index) EXPECT_LE(c.tries.at(index), maxTries) << "level index " << index;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

TEST(Campaign, ASkilledPlayerWinsEveryMainLevelWithinTwoTriesWithoutGemsAndNoneTooEasily) {
  // The sanitized driver plays some forty times slower: the opening levels stand for the whole.
  const int levels = SANITIZED ? 6 : MainLevelCount();
  if (SANITIZED) std::printf("sanitizer build: only the first %d levels, the rest takes too long there\n", levels);
  const Campaign c = Play("skilled", levels);
  ExpectWonWithin(c, levels, 2);
  EXPECT_EQ(c.end["gemsSpent"], 0) << c.Table();
  for (const Json& a : c.attempts) {
    if (a["result"] != "won" || a["index"].get<int>() < 5) continue;
    EXPECT_LE(a["timeLeft"].get<double>(), 0.6 * a["timeLimit"].get<double>())
        << "level index " << a["index"] << " is won with most of its time left\n" << c.Table();
  }
}

TEST(Campaign, ACasualPlayerWinsTheFirstTenLevelsWithinThreeTries) {
  if (SANITIZED) GTEST_SKIP() << "the skilled run covers the screens under the sanitizers";
  const Campaign c = Play("casual", 10);
  ExpectWonWithin(c, 10, 3);
}

}  // namespace
}  // namespace pawlish::scenario
