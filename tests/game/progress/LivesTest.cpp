/*
 * Checks how lives are lost, won and given back over time, on a clock the tests move by hand. The
 * record holds a count and the time the next life is due; when lives are read after that time, the
 * missed periods are credited and the due time moves on by whole periods. Setting lives works on
 * the same pair: it clamps the count and decides whether the timer starts, restarts or runs on. A
 * due time that was never set reads as TimeStrings::LATEST.
 */
#include <gtest/gtest.h>

#include "FakeClockGame.h"
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

constexpr double PERIOD = FakeClockGame::MINUTES_PER_LIFE * 60.0;

class LivesTest : public FakeClockGame {
 protected:
  // A record saved by an earlier run: `lives` with the next life due at `next` (empty: not set).
  PlayerData& LoadWith(int lives, std::optional<DateTime> next) {
    // An unset timer is stored as an empty string. The record is stored before Player() is called,
    // so the player reflects it.
    StoreRecord(Json{{"lives", lives}, {"nextLifeGetTime", next ? TimeStrings::Write(*next) : ""}});
    return Player();
  }
  // Starting a level and winning one, as the game does it.
  static void StartLevel(PlayerData& p) {
    if (!p.InfiniteLivesActive()) p.SetLives(p.Lives() - 1);
  }
  static void WinLevel(PlayerData& p) { p.SetLives(p.Lives() + 1); }
};

TEST_F(LivesTest, RegenerationCatchesUpWithTheClockAndKeepsItsRhythm) {
  struct Case {
    const char* what;
    int lives;
    double dueMinutesAgo;
    int expected;
    double nextMoves;  // minutes added to the old due time
  };
  // A period is 30 minutes. Due 70 minutes ago means one life then and one for each full period
  // since, 1 + 2 = 3. The cap cuts 3 + 3 to 5, yet the due time still moves by all three periods,
  // 90 minutes, which keeps the rhythm. A life due exactly now is not given yet.
  const Case cases[] = {
      {"gain of 3 capped at 5", 3, 70, 5, 90},
      {"one life due", 3, 10, 4, 30},
      {"two lives due", 1, 31, 3, 60},
      {"due exactly now", 4, 0, 4, 0},
      {"due later", 2, -5, 2, 0},
      {"at the cap the timer is pushed past now", 5, 70, 5, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    const DateTime due = Now().AddMinutes(-c.dueMinutesAgo);
    PlayerData& player = LoadWith(c.lives, due);
    int changes = 0, refreshes = 0;
    // Catching up on a read is silent: the new count is saved, but neither event fires.
    player.onLivesChanged += [&] { ++changes; };
    player.notificationScheduleChanged += [&] { ++refreshes; };

    EXPECT_EQ(player.Lives(), c.expected);
    EXPECT_EQ(player.NextLifeGetTime(), due.AddMinutes(c.nextMoves));
    EXPECT_EQ(Stored()["lives"], c.expected);
    EXPECT_EQ(player.Lives(), c.expected) << "a second read gains nothing";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(refreshes, 0);
  }
}

TEST_F(LivesTest, TheExampleGainLeavesTheNextLifeTwentyMinutesAway) {
  PlayerData& player = LoadWith(3, Now().AddMinutes(-70));
  EXPECT_EQ(player.Lives(), 5);
  EXPECT_EQ(player.NextLifeGetTime(), Now().AddMinutes(20));
  EXPECT_EQ(player.TimeTillNextLife(), "20:00");
}

TEST_F(LivesTest, LevelStartsAndWinsMoveTheTimerOnlyWhenTheyShould) {
  PlayerData& player = Player();
  ASSERT_TRUE(player.FullLives());

  StartLevel(player);  // the first loss from a full stock starts the period
  EXPECT_EQ(player.Lives(), 4);
  EXPECT_EQ(player.NextLifeGetTime(), Now().AddSeconds(PERIOD));
  const DateTime running = player.NextLifeGetTime();

  clock->AdvanceSeconds(600);
  StartLevel(player);  // a loss below the cap leaves the running timer
  EXPECT_EQ(player.Lives(), 3);
  EXPECT_EQ(player.NextLifeGetTime(), running);

  clock->AdvanceSeconds(60);
  WinLevel(player);  // a gain restarts it
  EXPECT_EQ(player.Lives(), 4);
  EXPECT_EQ(player.NextLifeGetTime(), Now().AddSeconds(PERIOD));
  WinLevel(player);
  EXPECT_EQ(player.Lives(), 5);
  EXPECT_TRUE(player.FullLives());
  // The win that filled the stock also restarted the timer, but a full stock has nothing to wait
  // for, so the answer is LATEST and not the due time.
  EXPECT_EQ(player.NextFullLivesTime(), TimeStrings::LATEST);

  player.SetLives(9);
  EXPECT_EQ(player.Lives(), 5) << "clamped to the cap";
  player.SetLives(-1);
  EXPECT_EQ(Stored()["lives"], 0) << "held at 0 from below";
}

// A cap raised above the stored count (a remote document) leaves a stock below the cap with no
// timer: the next loss must start one, or lives never come back.
TEST_F(LivesTest, ALossBelowTheCapStartsATimerWhenNoneIsRunning) {
  struct Case {
    const char* what;
    int cap;
    int lives;
    std::optional<double> dueMinutes;  // when the next life is due; none: no timer
    std::optional<double> dueAfter;    // minutes from now after the loss; none: unchanged
  };
  const Case cases[] = {
      {"cap raised over a full stock, no timer", 7, 5, std::nullopt, PERIOD / 60},
      {"below the cap, no timer", 5, 3, std::nullopt, PERIOD / 60},
      {"below the cap, timer running", 7, 5, 12.0, std::nullopt},
      {"full stock, no timer", 5, 5, std::nullopt, PERIOD / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Config().maxLives = c.cap;
    PlayerData& player = LoadWith(c.lives, c.dueMinutes ? std::optional(Now().AddMinutes(*c.dueMinutes)) : std::nullopt);
    const DateTime before = player.NextLifeGetTime();
    StartLevel(player);
    EXPECT_EQ(player.Lives(), c.lives - 1);
    EXPECT_EQ(player.NextLifeGetTime(), c.dueAfter ? Now().AddMinutes(*c.dueAfter) : before);
    // Two due times pass in this span. The odd second matters where the loss has just started the
    // timer: it puts the second due time strictly in the past. One life lost and two regained make
    // lives + 1, limited by the cap.
    clock->AdvanceSeconds(PERIOD * 2 + 1);
    EXPECT_EQ(player.Lives(), std::min(c.lives + 1, c.cap)) << "lives come back";
  }
}

TEST_F(LivesTest, SetLivesNotifiesBeforeSavingAndRefreshesNotificationsAfter) {
  PlayerData& player = Player();
  std::vector<std::string> seen;
  player.onLivesChanged += [&] { seen.push_back("changed, stored " + Stored()["lives"].dump()); };
  player.notificationScheduleChanged += [&] { seen.push_back("refresh, stored " + Stored()["lives"].dump()); };
  player.SetLives(4);
  // A listener to onLivesChanged that reads the stored record still finds the old count of 5. Work
  // that depends on the saved count belongs on notificationScheduleChanged, which fires after the
  // save.
  EXPECT_EQ(seen, (std::vector<std::string>{"changed, stored 5", "refresh, stored 4"}));
  EXPECT_EQ(Stored()["nextLifeGetTime"], TimeStrings::Write(Now().AddSeconds(PERIOD)))
      << "the timer rule saved before the notification";
}

TEST_F(LivesTest, NextFullLivesCountsTheRemainingPeriods) {
  PlayerData& player = LoadWith(2, Now().AddMinutes(10));
  EXPECT_FALSE(player.FullLives());
  // 2 → 3 at the due time, then two more periods to 5.
  EXPECT_EQ(player.NextFullLivesTime(), Now().AddMinutes(10 + 2 * MINUTES_PER_LIFE));
}

TEST_F(LivesTest, AnUnsetTimerNeverRegeneratesUntilLivesAreSet) {
  PlayerData& player = LoadWith(2, std::nullopt);
  clock->AdvanceSeconds(10 * 86400.0);
  EXPECT_EQ(player.Lives(), 2);
  EXPECT_EQ(player.NextLifeGetTime(), TimeStrings::LATEST);
  EXPECT_EQ(player.TimeTillNextLife(), "--:--") << "no countdown to the end of time";
  player.SetLives(3);
  EXPECT_EQ(player.NextLifeGetTime(), Now().AddSeconds(PERIOD));
  clock->AdvanceSeconds(PERIOD + 1);
  EXPECT_EQ(player.Lives(), 4);
}

TEST_F(LivesTest, ClockSetBackDelaysRegeneration) {
  PlayerData& player = LoadWith(3, Now().AddMinutes(5));
  // The due time is an absolute moment, so setting the clock back an hour turns a wait of 5
  // minutes into 65 and takes no life away.
  clock->AdvanceSeconds(-3600);
  EXPECT_EQ(player.Lives(), 3);
  clock->AdvanceSeconds(3600 + 5 * 60 + 1);
  EXPECT_EQ(player.Lives(), 4);
}

TEST_F(LivesTest, TimeTillNextLifeShowsMinutesAndSeconds) {
  struct Case {
    double secondsLeft;
    const char* text;
  };
  // Fractions are cut, not rounded, so 59.9 shows 00:59. Minutes are not split into hours, so 6000
  // seconds is 100:00, and a time already past shows 00:00.
  const Case cases[] = {{185, "03:05"}, {3600, "60:00"}, {59.9, "00:59"}, {0.4, "00:00"}, {-30, "00:00"}, {6000, "100:00"}};
  PlayerData& player = Player();
  for (const Case& c : cases) {
    player.SetNextLifeGetTime(Now());  // stored in whole seconds
    // The clock moves instead of the due time, because a due time 59.9 seconds ahead would lose
    // its fraction when stored. Moving the clock forward again afterwards gives each case the same
    // start.
    clock->AdvanceSeconds(-c.secondsLeft);
    EXPECT_EQ(player.TimeTillNextLife(), c.text) << c.secondsLeft;
    clock->AdvanceSeconds(c.secondsLeft);
  }
}

TEST_F(LivesTest, InfiniteLivesRefillAndExtendARunningPeriod) {
  PlayerData& player = LoadWith(1, Now().AddMinutes(12));
  const DateTime first = Now();
  player.ActivateInfiniteLives(24);
  EXPECT_EQ(player.Lives(), MAX_LIVES);
  EXPECT_TRUE(player.InfiniteLivesActive());
  EXPECT_EQ(player.InfiniteLivesUntilTime(), first.AddHours(24));

  clock->AdvanceSeconds(3600);
  // The new 24 hours are added to the end of the running period, giving 48 from its start;
  // counting from now would give 25.
  player.ActivateInfiniteLives(24);
  EXPECT_EQ(player.InfiniteLivesUntilTime(), first.AddHours(48)) << "extended, not restarted";
  EXPECT_EQ(Stored()["infiniteLivesUntilTime"], TimeStrings::Write(first.AddHours(48)));

  StartLevel(player);
  EXPECT_EQ(player.Lives(), MAX_LIVES) << "levels cost nothing meanwhile";

  // The end moment lies outside the period, so the next grant counts from now: 48 + 2 = 50 hours.
  clock->Set(first.AddHours(48));
  EXPECT_FALSE(player.InfiniteLivesActive()) << "ends at the end time";
  player.ActivateInfiniteLives(2);
  EXPECT_EQ(player.InfiniteLivesUntilTime(), first.AddHours(50)) << "a new period counts from now";
}

TEST_F(LivesTest, RestoreLivesToMaxIsAGain) {
  PlayerData& player = LoadWith(0, Now().AddMinutes(25));
  player.RestoreLivesToMax();
  EXPECT_EQ(player.Lives(), MAX_LIVES);
  // Filling the stock follows the rule for a gain, so the 25 minutes that were left become a full
  // period.
  EXPECT_EQ(player.NextLifeGetTime(), Now().AddSeconds(PERIOD));
}

}  // namespace
}  // namespace pawlish
