// Value ranges of the configuration: a document may not bring a value outside them, and the
// authored record keeps to them.
#include "game/progress/GameDataRanges.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/progress/GameDataDocument.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// The authored record is loaded once for the whole suite and shared through static members, so
// each test works on a copy and must not change authored_ itself. The log is cleared before every
// test because the checks look at what was logged.
class GameDataRangesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetEchoToStderr(false);
    contentDir_ = Game().ContentDir();
    auto loaded = LoadGameDataFile(contentDir_ / "gamedata.json", contentDir_);
    ASSERT_TRUE(loaded.has_value());
    authored_ = std::move(*loaded);
  }
  void SetUp() override { Log::Clear(); }

  static inline fs::path contentDir_;
  static inline GameData authored_;
};

TEST_F(GameDataRangesTest, TheAuthoredRecordKeepsToEveryRange) {
  for (const auto& p : GameDataRangeProblems(authored_)) ADD_FAILURE() << p.text;
}

// Each hostile value is refused with a line naming it, the authored value stays, and a good
// value next to it in the same document still applies.
TEST_F(GameDataRangesTest, AValueOutsideItsRangeIsRefusedAndTheAuthoredValueStays) {
  // In the messages "a to b" includes both ends, while a round bracket, as in (0, 1], leaves its
  // end out: a coefficient of 0 is refused and 1 passes. Numbers are converted before they are
  // judged, so 99999999999 does not fit an int and is reported as 2147483647. 1e300 does not fit a
  // float and gets a different message from 1e30, which fits but is above 10. Lists are judged by
  // length as well as by entry.
  const struct {
    const char* document;  // merged with "rewardAdGems": 7
    // The top-level key to compare afterwards. One bad entry refuses the whole list or object
    // under that key, not just the entry.
    const char* field;
    const char* logged;
  } cases[] = {
      {R"("boosterInfos": [{"boosterType": 0, "levelToUnlock": 1, "gemsPrice": -1000, "purchaseCount": 3}])",
       "boosterInfos", "boosterInfos[0].gemsPrice: -1000 is outside 0 to 1000000"},
      {R"("boosterInfos": [{"boosterType": 0, "levelToUnlock": 1, "gemsPrice": 5, "purchaseCount": 0}])",
       "boosterInfos", "boosterInfos[0].purchaseCount: 0 is outside 1 to 1000"},
      {R"("maxLives": -1)", "maxLives", "maxLives: -1 is outside 1 to 1000"},
      {R"("maxLives": 0)", "maxLives", "maxLives: 0 is outside"},
      {R"("minutesToRegenerateOneLife": 99999999999)", "minutesToRegenerateOneLife",
       "minutesToRegenerateOneLife: 2147483647 is outside 1 to 10080"},
      {R"("dailyRewards": [{"softCurrencyAmount": 2000000000, "hardCurrencyAmount": 0}])", "dailyRewards",
       "dailyRewards[0].softCurrencyAmount: 2000000000 is outside 0 to 1000000"},
      {R"("dailyRewards": [])", "dailyRewards", "dailyRewards: a list of 0 entries is outside 1 to 100"},
      {R"("paymentCoefficients": [1.0, -0.5, 0.25])", "paymentCoefficients", "paymentCoefficients[1]: -0.5 is outside 0 to 10"},
      {R"("paymentCoefficients": [1e30])", "paymentCoefficients", "paymentCoefficients[0]: 1e+30 is outside 0 to 10"},
      {R"("paymentCoefficients": [1e300])", "paymentCoefficients", "expected finite number within range"},
      {R"("paymentCoefficients": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1])", "paymentCoefficients",
       "paymentCoefficients: a list of 17 entries is outside 1 to 16"},
      {R"("speedUpCoefficient": 0)", "speedUpCoefficient", "speedUpCoefficient: 0 is outside (0, 1]"},
      {R"("tutorialServiceSpeedUpCoefficient": 3.5)", "tutorialServiceSpeedUpCoefficient", "is outside (0, 1]"},
      {R"("minimalServiceDuration": -2)", "minimalServiceDuration", "minimalServiceDuration: -2 is outside (0, 600]"},
      {R"("upgradeSpeedUpUnitMinutes": 0)", "upgradeSpeedUpUnitMinutes", "upgradeSpeedUpUnitMinutes: 0 is outside 1 to 10080"},
      {R"("hoursAutoIncome": 0, "minutesAutoIncome": 0)", "hoursAutoIncome", "make no interval"},
      {R"("minutesAutoIncome": 75)", "minutesAutoIncome", "minutesAutoIncome: 75 is outside 0 to 59"},
      {R"("oneGiftLevelStep": 0)", "oneGiftLevelStep", "oneGiftLevelStep: 0 is outside 1 to 100000"},
      {R"("gifts": [{"giftName": "A", "goldAmount": 1}, {"giftName": "A", "goldAmount": 2}])", "gifts",
       "gifts[1].giftName: \"A\" is used twice"},
      {R"("iAPBundles": [{"shopId": "x", "coinsAmount": 5, "bundleDiscount": 150}])", "iAPBundles",
       "iAPBundles[0].bundleDiscount: 150 is outside 0 to 100"},
      {R"("iAPBundles": [{"shopId": "x", "bundlePrice": {"currencyType": 9, "price": 1}}])", "iAPBundles",
       "iAPBundles[0].bundlePrice.currencyType: 9 is not a known value"},
      {R"("bathUpgradesConfig": [{"speed": 0, "numberOf": 1}])", "bathUpgradesConfig",
       "bathUpgradesConfig[0].speed: 0 is outside (0, 600]"},
      {R"("toysUpgradesConfig": [])", "toysUpgradesConfig", "toysUpgradesConfig: a list of 0 entries is outside 1 to 100"},
      {R"("mainLevelsSet": {"levelsOrder": [{"mainGoal": {"eventType": 0, "targetValue": 3}, "timeLimit": 0}]})",
       "mainLevelsSet", "mainLevelsSet.levelsOrder[0].timeLimit: 0 is outside (0, 3600]"},
      {R"("loopedLevelsSet": {"levelsOrder": [{"additionalGoals": [{"eventType": 3, "targetValue": 0}]}]})",
       "loopedLevelsSet", "loopedLevelsSet.levelsOrder[0].additionalGoals[0].targetValue: 0 is outside 1 to 10000"},
      {R"x("playStoreLink": "javascript:alert(1)")x", "playStoreLink", "is not an address the game opens"},
      {R"("version": "one")", "version", "version: \"one\" is not major.minor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    // Without this, a line logged by an earlier case could satisfy the check for a later one.
    Log::Clear();
    GameData data = authored_;
    // A refused value does not make the call fail: it returns true and the rest of the document is
    // merged. For maxLives the text becomes {"maxLives": -1, "rewardAdGems": 7}, and only the
    // second key takes effect.
    ASSERT_TRUE(OverwriteGameDataFromText(data, std::string("{") + c.document + R"(, "rewardAdGems": 7})", contentDir_));
    EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Texts().empty() ? "" : Log::Texts().back());
    // Both records are written out as documents and compared by key, which treats numbers, lists
    // and nested objects alike.
    EXPECT_EQ(WriteGameDataDocument(data)[c.field], WriteGameDataDocument(authored_)[c.field]);
    EXPECT_EQ(data.rewardAdGems, 7);
    // The record left after a refusal must pass the full check, including the rule that joins two
    // fields, the hours and minutes of auto income.
    EXPECT_TRUE(GameDataRangeProblems(data).empty());
  }
}

TEST_F(GameDataRangesTest, ValuesInsideTheirRangesApplyWithoutAWord) {
  // Many of these values sit on the edge of their range: 1000 is the most lives, 1 the fewest
  // minutes, and a price or payment coefficient of 0 is allowed. Zero hours pass because the one
  // minute beside them still makes an interval.
  GameData data = authored_;
  ASSERT_TRUE(OverwriteGameDataFromText(
      data,
      R"({"maxLives": 1000, "minutesToRegenerateOneLife": 1, "paymentCoefficients": [2.5, 0],
          "boosterInfos": [{"boosterType": 2, "levelToUnlock": 1, "gemsPrice": 0, "purchaseCount": 1}],
          "hoursAutoIncome": 0, "minutesAutoIncome": 1, "speedUpCoefficient": 1})",
      contentDir_));
  // The message is built only when the check fails, and then there is a first line to take.
  EXPECT_TRUE(Log::Texts().empty()) << Log::Texts().front();
  EXPECT_EQ(data.maxLives, 1000);
  EXPECT_EQ(data.paymentCoefficients, (std::vector<float>{2.5f, 0.0f}));
  EXPECT_EQ(data.boosterInfos.at(0).gemsPrice, 0);
  EXPECT_EQ(data.minutesAutoIncome, 1);
}

// The check reads only its arguments: a record already out of range is left as it is, with no
// line about values the document did not bring.
TEST_F(GameDataRangesTest, OnlyTheDocumentsOwnValuesAreJudged) {
  GameData previous = authored_;
  previous.maxLives = 0;
  GameData candidate = previous;
  candidate.continueGemCost = -1;
  // maxLives is 0 in both records, so it counts as an old value and is passed over although 0 is
  // out of range. continueGemCost differs from the previous record and is the one value judged.
  const auto lines = KeepGameDataInRange(candidate, previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("continueGemCost: -1"), std::string::npos) << lines[0];
  // The refused -1 is replaced by the value in previous, which was copied from authored_.
  EXPECT_EQ(candidate.continueGemCost, authored_.continueGemCost);
  EXPECT_EQ(candidate.maxLives, 0);
}

}  // namespace
}  // namespace pawlish
