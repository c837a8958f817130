// The daily reward: which day's reward is shown and paid, and how the streak and due time move.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "engine/scene/Text.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DayView.h"
#include "game/ui/ProgressRules.h"

namespace pawlish {
namespace {

// Most tests set the streak and due time on the player, move the fake clock, then either go
// through Collect() or drive the popup step by step when they need to look between the steps.
class DailyRewardTest : public ScreensFixture {
 protected:
  DailyRewardTest() {
    // Day d pays d × 10 coins, so the amount says which entry was paid.
    Config().dailyRewards.clear();
    // Day d sits at index d - 1, so a streak of s pays entry s: streak 2 pays 30. The gem count is
    // 0, so only coins land unless a test replaces an entry.
    for (int day = 1; day <= DAYS; ++day) Config().dailyRewards.push_back(DailyReward{day * 10, 0});
  }
  // The cast is unchecked, so it relies on the fixture's game running on a FakeDeviceClock.
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
  DailyRewardPopup& Popup() { return *UI().dailyRewardPopup; }
  // Today's tile's description: the green or red one.
  std::string Shown() {
    // Tiles are walked in day order and the first green or red one wins; an empty string means
    // that no tile has either colour.
    for (const auto& day : Popup().Days())
      if (day->Colour() == DayView::BGColor::Green || day->Colour() == DayView::BGColor::Red)
        return day->descriptionText->text;
    return "";
  }
  // Long enough for every piece of a reward to land.
  void Land() { Seconds(2.f); }
  // Opens the popup and collects; the coins it paid.
  int Collect() {
    // Read before anything opens, so the result is the difference that this one collection made to
    // the balance.
    const int before = Player().SoftCurrency();
    // The manager queues the popup only while the reward is available.
    if (!ProgressRules::DailyRewardAvailable()) return 0;
    UI().ShowDailyReward();
    Settle();
    // The text has to be read while the popup still offers the reward, because collecting moves
    // the streak on and closes it.
    shown = Shown();
    UI().dailyRewardPopup->Collect();
    Land();
    return Player().SoftCurrency() - before;
  }
  static constexpr int DAYS = 7;
  // Written by Collect() just before it collects. When the reward is not available Collect()
  // returns early and this keeps its former text, so compare it only after a payment.
  std::string shown;
};

// The rows share one player and one clock, so what a row does not set carries over from the row
// before. The fresh-record row must therefore come first: a later row would already have changed
// the streak and the due time.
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
    // For the fresh record the due time is taken as found; the other rows replace it with the
    // current time below.
    DateTime due = Player().NextDailyRewardGetTime();
    if (c.streak >= 0) {
      Player().SetDailyRewardStreak(c.streak);
      due = Clock().Now();
      Player().SetNextDailyRewardGetTime(due);
    }
    // The clock moves only after the due time is fixed, so the reward ends up late by exactly this
    // much: 10 hours is 36000 seconds, and 1.0 / 3600 hours is a single second.
    Clock().AdvanceSeconds(c.lateHours * 3600);
    EXPECT_EQ(Collect(), c.paid);
    if (c.paid > 0) {
      EXPECT_EQ(shown, std::to_string(c.paid) + " coins");
    }
    // Streak 2 pays 30 and becomes 3, while streak 6 pays 70 and stays 6, the last index. An
    // unavailable reward leaves the streak alone.
    EXPECT_EQ(Player().DailyRewardStreak(), c.streakAfter);
    // Due at 10:00 and collected at 20:00, the next reward is due at 10:00 tomorrow, only 14 hours
    // after collecting. With nothing paid the due time must not move.
    EXPECT_EQ(Player().NextDailyRewardGetTime(), c.paid > 0 ? due.AddSeconds(PlayerData::SECONDS_PER_DAY) : due)
        << "the next one is due a day after this one was, not a day from now";
  }
}

TEST_F(DailyRewardTest, TheLastDayRepeatsOnTheFollowingDays) {
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(DAYS - 2);
  Player().SetNextDailyRewardGetTime(Clock().Now());
  // Starting from streak 5 the payments are entries 5, 6 and 6: 60, 70 and 70.
  const int expected[] = {(DAYS - 1) * 10, DAYS * 10, DAYS * 10};
  for (int paid : expected) {
    Clock().AdvanceSeconds(60);
    EXPECT_EQ(Collect(), paid);
    // The due time advances by exactly one day per collection while the clock gains a day and a
    // minute per round, so the rewards are 60, 120 and 180 seconds late, far too little to miss a
    // day.
    Clock().AdvanceSeconds(PlayerData::SECONDS_PER_DAY);
  }
  EXPECT_EQ(Player().DailyRewardStreak(), DAYS - 1);
}


// The tiles as "colour[c][n]" per day: c collected, n tomorrow.
std::string Tiles(const DailyRewardPopup& popup) {
  std::string out;
  for (const auto& day : popup.Days()) {
    // Only the first letter of the colour is kept, then the flags and a space. The last tile gets
    // its space too, which is why the expected strings end in one.
    out += std::string(1, DayView::ColourName(day->Colour())[0]);
    if (day->Collected()) out += "c";
    if (day->NextDay()) out += "n";
    out += " ";
  }
  return out;
}

// The stored streak alone does not decide the layout. The same streak of 2 gives Normal at 5 hours
// late, Missed at 30 and Fresh at 49, samples from the first day, the second day and beyond.
TEST_F(DailyRewardTest, TheLayoutFollowsTheStreakAndHowLateTheRewardIs) {
  struct Case {
    const char* what;
    int streak;
    double lateHours;
    DailyRewardPopup::Layout layout;
    const char* tiles;
    bool collect, loseAndSave;
  };
  using L = DailyRewardPopup::Layout;
  const Case cases[] = {
      {"first day", 0, 1, L::Fresh, "G Bn B B B B B ", true, false},
      {"day 3 on time", 2, 5, L::Normal, "Yc Yc G Bn B B B ", true, false},
      {"day 3, 30 hours late", 2, 30, L::Missed, "Yc Yc R Bn B B B ", false, true},
      {"day 3, more than two days late", 2, 49, L::Fresh, "G Bn B B B B B ", true, false},
      {"the last day", DAYS - 1, 2, L::Normal, "Yc Yc Yc Yc Yc Yc G ", true, false},
  };
  Player().SetCurrentLevelIndex(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI().ClearStack();
    // Lets the previous row's popup finish going away before the next one is shown.
    Settle();
    Player().SetDailyRewardStreak(c.streak);
    // Here the due time is moved back instead of the clock forward, so 30 hours late means a due
    // time 108000 seconds before now.
    Player().SetNextDailyRewardGetTime(Clock().Now().AddSeconds(-c.lateHours * 3600));
    UI().ShowDailyReward();
    Settle();
    EXPECT_EQ(Popup().CurrentLayout(), c.layout);
    EXPECT_EQ(Tiles(Popup()), c.tiles);
    EXPECT_EQ(Popup().collectButton->GetNode().ActiveSelf(), c.collect);
    EXPECT_EQ(Popup().loseStreakButton->GetNode().ActiveSelf(), c.loseAndSave);
    EXPECT_EQ(Popup().saveStreakButton->GetNode().ActiveSelf(), c.loseAndSave);
    // A Fresh layout starts from the first tile even when the streak set above is 2, so the streak
    // serves as an index only for the other layouts.
    const DayView& today = *Popup().Days()[c.layout == L::Fresh ? 0 : static_cast<size_t>(c.streak)];
    EXPECT_EQ(today.statusText->text, c.layout == L::Missed ? "Missed Reward" : "Today's Reward");
    // The label counts from 1: streak 2 reads "Day 3", and a Fresh layout reads "Day 1".
    EXPECT_EQ(today.dayCounterText->text, "Day " + std::to_string((c.layout == L::Fresh ? 0 : c.streak) + 1));
  }
}

TEST_F(DailyRewardTest, TilesPickTheirIconAndDescriptionFromTheReward) {
  struct Case {
    int coins, gems;
    DayView::RewardIcon icon;
    const char* description;
  };
  using I = DayView::RewardIcon;
  // A negative amount counts as absent when the icon is picked: -1 gems still gives the plain
  // coins icon. One gem has its own icon and the singular word, with or without coins.
  const Case cases[] = {
      {50, 0, I::Coins, "50 coins"},     {50, -1, I::Coins, "50 coins"},
      {0, 1, I::OneGem, "1 gem"},        {80, 1, I::CoinsAndOneGem, "80 coins\n+1 gem"},
      {0, 3, I::Gems, "3 gems"},         {120, 3, I::CoinsAndGems, "120 coins\n+3 gems"},
      {-4, 3, I::Gems, ""},
  };
  // The same tile is set up again for each row without opening the popup, so Init() has to
  // overwrite whatever the previous reward left on it.
  DayView& tile = *Popup().Days()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.coins << " coins, " << c.gems << " gems");
    tile.Init(DailyReward{c.coins, c.gems}, 4, DayView::BGColor::Blue, false, false);
    EXPECT_EQ(tile.Icon(), c.icon);
    EXPECT_EQ(tile.rewardIcon->picture, DayView::IconPicture(c.icon));
    EXPECT_EQ(tile.descriptionText->text, c.description);
    EXPECT_FALSE(tile.statusText->GetNode().ActiveSelf()) << "coming days carry no status";
  }
}

TEST_F(DailyRewardTest, CoinsAndGemsLandPieceByPieceAndTheLastCoinClosesThePopup) {
  // Replaces the fixture's first entry, since a mix of coins and gems is needed to tell the two
  // flights apart.
  Config().dailyRewards[0] = DailyReward{10, 3};
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(0);
  Player().SetNextDailyRewardGetTime(Clock().Now());
  Clock().AdvanceSeconds(60);
  UI().ShowDailyReward();
  Settle();
  const int coins = Player().SoftCurrency();
  const int gems = Player().HardCurrency();
  Popup().Collect();
  Popup().Collect();  // a second tap while the pieces fly changes nothing
  EXPECT_FALSE(Popup().collectButton->GetNode().ActiveSelf());
  Seconds(0.55f);  // the first coin (0 s) has landed; the first gem left at 0.2 s and has not
  // Ten coins do not split evenly over four pieces, so the pieces carry different amounts. The
  // first brings 2, and the later total of 10 shows that the remainder is not lost.
  EXPECT_EQ(Player().SoftCurrency() - coins, 2);
  EXPECT_EQ(Player().HardCurrency() - gems, 0);
  EXPECT_EQ(Player().DailyRewardStreak(), 0) << "the streak moves on only when the last coin lands";
  Seconds(0.3f);  // 0.85 s: the fourth coin (0.3 s + 0.5 s) has landed
  EXPECT_EQ(Player().SoftCurrency() - coins, 10);
  EXPECT_EQ(Player().DailyRewardStreak(), 1);
  EXPECT_NE(Top(), "DailyRewardPopup");
  // This makes 1.35 s since collecting. The gems still in the air must pay out although the popup
  // that launched them has closed.
  Seconds(0.5f);  // the third gem leaves at 0.6 s and lands at 1.1 s, after the popup has gone
  EXPECT_EQ(Player().HardCurrency() - gems, 3);
  EXPECT_EQ(Player().SoftCurrency() - coins, 10) << "paid once";
}

TEST_F(DailyRewardTest, ADayThatPaysNothingStillMovesTheStreakOnAndCloses) {
  Config().dailyRewards[0] = DailyReward{0, 0};
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(0);
  Player().SetNextDailyRewardGetTime(Clock().Now());
  Clock().AdvanceSeconds(60);
  UI().ShowDailyReward();
  Settle();
  // Settle() is enough instead of Land(), as there is no flight to wait for.
  Popup().Collect();
  Settle();
  EXPECT_EQ(Player().DailyRewardStreak(), 1) << "no piece would land to end the showing";
  EXPECT_NE(Top(), "DailyRewardPopup");
}

TEST_F(DailyRewardTest, SavingAMissedDayByAdvertCollectsItAndTheNextIsDueADayAfterSaving) {
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(3);
  // Thirty hours late falls in the second day, where the choice between saving and losing the
  // streak is offered.
  Player().SetNextDailyRewardGetTime(Clock().Now().AddSeconds(-30 * 3600));
  UI().ShowDailyReward();
  Settle();
  ASSERT_EQ(Popup().CurrentLayout(), DailyRewardPopup::Layout::Missed);

  ads->watchedToTheEnd = false;
  Popup().SaveStreak();
  // The advert's answer is given a couple of frames to reach the popup before its buttons are
  // checked.
  Frames(2);
  EXPECT_TRUE(Popup().saveStreakButton->GetNode().ActiveSelf()) << "an advert closed early keeps the choice";
  EXPECT_EQ(Player().DailyRewardStreak(), 3);

  ads->watchedToTheEnd = true;
  // Taken before saving because the next due time counts from this moment. An ordinary collection
  // counts from the old due time, which here would give a time 6 hours in the past.
  const DateTime saved = Clock().Now();
  const int before = Player().SoftCurrency();
  Popup().SaveStreak();
  Frames(2);
  // The missed tile has turned from red to green and the streak is still 3, as the coins are in
  // the air. The three buttons are hidden meanwhile, so the reward cannot be collected again.
  EXPECT_EQ(Tiles(Popup()), "Yc Yc Yc G Bn B B ");
  EXPECT_FALSE(Popup().saveStreakButton->GetNode().ActiveSelf());
  EXPECT_FALSE(Popup().loseStreakButton->GetNode().ActiveSelf());
  EXPECT_FALSE(Popup().collectButton->GetNode().ActiveSelf());
  Land();
  EXPECT_EQ(Player().SoftCurrency() - before, 40) << "day 4 is paid";
  EXPECT_EQ(Player().DailyRewardStreak(), 4);
  EXPECT_EQ(Player().NextDailyRewardGetTime(), saved.AddSeconds(PlayerData::SECONDS_PER_DAY));
  // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events.back().name, "RV_finish");
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ(analytics->events.back().parameters, (AnalyticsParameters{{"Placement", "save_streak"}}));
}

TEST_F(DailyRewardTest, LosingTheStreakCollectsDayOneAndTheNextShowingPaysDayTwo) {
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(3);
  const DateTime due = Clock().Now().AddSeconds(-30 * 3600);
  Player().SetNextDailyRewardGetTime(due);
  UI().ShowDailyReward();
  Settle();
  const int before = Player().SoftCurrency();
  Popup().LoseStreak();
  // Checked with no frame in between: LoseStreak() changes the layout at once, while the coins
  // need Land().
  EXPECT_EQ(Popup().CurrentLayout(), DailyRewardPopup::Layout::Fresh);
  Land();
  EXPECT_EQ(Player().SoftCurrency() - before, 10);
  EXPECT_EQ(Player().DailyRewardStreak(), 1);
  // The missed time plus a day is -30 + 24 = -6 hours. Comparing with the present clock works only
  // because running frames does not move the fake clock.
  EXPECT_EQ(Player().NextDailyRewardGetTime(), Clock().Now().AddSeconds(-6 * 3600))
      << "a day after the missed due time: 6 hours in the past";
  EXPECT_TRUE(ProgressRules::DailyRewardAvailable());
  // Day two is already due, so it can be collected straight away: streak 1 pays 20. Being 6 hours
  // late is within the first day, hence the Normal layout.
  EXPECT_EQ(Collect(), 20);
  EXPECT_EQ(Popup().CurrentLayout(), DailyRewardPopup::Layout::Normal);
}

}  // namespace
}  // namespace pawlish
