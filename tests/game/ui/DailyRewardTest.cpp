// The daily reward: which day's reward is shown and paid, and how the streak and due time move.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "engine/scene/Text.h"
#include "game/ui/DailyRewardPopup.h"

namespace pawlish {
namespace {

class DailyRewardTest : public ScreensFixture {
 protected:
  DailyRewardTest() {
    // Day d pays d × 10 coins, so the amount says which entry was paid.
    Config().dailyRewards.clear();
    for (int day = 1; day <= DAYS; ++day) Config().dailyRewards.push_back(DailyReward{day * 10, 0});
  }
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
  std::string Shown() {
    Node* text = UI().dailyRewardPopup->GetNode().Find("Panel/Reward");
    return text ? text->GetComponent<Text>()->text : "";
  }
  // Opens the popup and collects; the coins it paid.
  int Collect() {
    const int before = Player().SoftCurrency();
    UI().ShowDailyReward();
    Settle();
    shown = Shown();
    UI().dailyRewardPopup->Collect();
    Settle();
    return Player().SoftCurrency() - before;
  }
  static constexpr int DAYS = 7;
  std::string shown;
};

TEST_F(DailyRewardTest, TheEntryOfTheStreakIsPaidThenTheStreakMovesOn) {
  struct Case {
    const char* what;
    int streak;         // -1: the fresh record as its first load left it
    double lateHours;   // how long ago the reward became due
    int levelIndex;
    int paid;
    int streakAfter;
  };
  const Case cases[] = {
      {"a new player's first reward is day 1", -1, 1.0 / 3600, 2, 10, 1},
      {"day 3, due at 10:00 and collected at 20:00", 2, 10, 5, 30, 3},
      {"the last day is paid and the streak stays on it", DAYS - 1, 1, 5, DAYS * 10, DAYS - 1},
      {"level index 1: not available", 2, 10, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI().ClearStack();
    Player().SetCurrentLevelIndex(c.levelIndex);
    DateTime due = Player().NextDailyRewardGetTime();
    if (c.streak >= 0) {
      Player().SetDailyRewardStreak(c.streak);
      due = Clock().Now();
      Player().SetNextDailyRewardGetTime(due);
    }
    Clock().AdvanceSeconds(c.lateHours * 3600);
    EXPECT_EQ(Collect(), c.paid);
    if (c.paid > 0) {
      EXPECT_NE(shown.find(" " + std::to_string(c.paid)), std::string::npos) << shown;
    }
    EXPECT_EQ(Player().DailyRewardStreak(), c.streakAfter);
    EXPECT_EQ(Player().NextDailyRewardGetTime(), c.paid > 0 ? due.AddSeconds(PlayerData::SECONDS_PER_DAY) : due)
        << "the next one is due a day after this one was, not a day from now";
  }
}

TEST_F(DailyRewardTest, TheLastDayRepeatsOnTheFollowingDays) {
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(DAYS - 2);
  Player().SetNextDailyRewardGetTime(Clock().Now());
  const int expected[] = {(DAYS - 1) * 10, DAYS * 10, DAYS * 10};
  for (int paid : expected) {
    Clock().AdvanceSeconds(60);
    EXPECT_EQ(Collect(), paid);
    Clock().AdvanceSeconds(PlayerData::SECONDS_PER_DAY);
  }
  EXPECT_EQ(Player().DailyRewardStreak(), DAYS - 1);
}

}  // namespace
}  // namespace pawlish
