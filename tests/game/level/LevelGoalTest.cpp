/*
 * Checks how events move a level goal, how the level's counters turn writes into events, and how
 * the reward is added up. The first tests use a LevelGoal or a LevelStats alone, with lambdas that
 * record what it raises. The reward tests need the whole fixture with a level in play, because the
 * reward depends on that level's counters and its additional goals. What links the two halves is
 * the event's amount: a counter reports the difference between its old and new value, and a goal
 * adds the amount it receives to its own.
 */
#include "game/level/LevelGoal.h"

#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "engine/core/Log.h"
#include "game/level/LevelStats.h"

namespace pawlish {
namespace {

class LevelGoalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // The log is shared by the whole process and these tests compare its full contents, so it must
    // start empty.
    Log::Clear();
  }
};

TEST_F(LevelGoalTest, UpdateLogsTheExactLineAndNotifiesCompletionOnce) {
  LevelGoal goal(LevelGoalData{LevelEventType::EARN_COINS, 100});
  std::vector<int> updates;
  int completions = 0;
  goal.onGameGoalUpdate.Subscribe([&](LevelGoal& g) { updates.push_back(g.currentValue); });
  goal.onGameGoalComplete.Subscribe([&] { ++completions; });

  // The three amounts take the goal to 60, 100 and 105. It is met at exactly 100. The third event
  // still counts, logs and notifies, but completion is not raised again.
  goal.UpdateState(LevelEventType::EARN_COINS, 60);
  goal.UpdateState(LevelEventType::EARN_COINS, 40);
  goal.UpdateState(LevelEventType::EARN_COINS, 5);

  EXPECT_EQ(Log::Texts(), (std::vector<std::string>{
                              "Level goal update: EARN_COINS: 60 from 100  Status: False",
                              "Level goal update: EARN_COINS: 100 from 100  Status: True",
                              "Level goal update: EARN_COINS: 105 from 100  Status: True",
                          }));
  EXPECT_EQ(updates, (std::vector<int>{60, 100, 105}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(goal.Executed());
}

TEST_F(LevelGoalTest, OtherEventsAreIgnoredSilentlyAndTargetZeroIsMetByTheFirstMatch) {
  LevelGoal goal(LevelGoalData{LevelEventType::LOSE_CLIENT, 0});
  int completions = 0;
  goal.onGameGoalComplete.Subscribe([&] { ++completions; });

  // Events of another kind leave no trace. The goal also stays open although its value of 0
  // already equals its target, because completion is judged only when a matching event arrives.
  goal.UpdateState(LevelEventType::ANNOYED_CLIENT, 1);
  goal.UpdateState(LevelEventType::SERVE_CLIENTS, 3);
  EXPECT_EQ(goal.currentValue, 0);
  EXPECT_FALSE(goal.completed);
  EXPECT_TRUE(Log::Texts().empty());

  goal.UpdateState(LevelEventType::LOSE_CLIENT, 0);  // an event of no amount still counts as one
  EXPECT_EQ(goal.currentValue, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Log::Texts(), (std::vector<std::string>{"Level goal update: LOSE_CLIENT: 0 from 0  Status: True"}));
}

TEST_F(LevelGoalTest, EveryCounterWriteIsAnEventOfItsDifferenceAndClearIsSilent) {
  std::vector<std::pair<LevelEventType, int>> events;
  LevelStats stats([&](LevelEventType type, int value) { events.emplace_back(type, value); });

  // Each event carries the new value less the old: 0 to 30 gives 30, 30 to 30 gives 0, and 30 to
  // 25 gives -5. A goal fed by these events can therefore go down as well as up.
  stats.Coins.SetValue(30);
  stats.Coins.SetValue(30);  // same value again: an event of 0
  stats.Coins.SetValue(25);
  stats.Likes.SetValue(2);
  stats.Smiles.SetValue(1);
  EXPECT_EQ(events, (std::vector<std::pair<LevelEventType, int>>{
                        {LevelEventType::EARN_COINS, 30},
                        {LevelEventType::EARN_COINS, 0},
                        {LevelEventType::EARN_COINS, -5},
                        {LevelEventType::GET_LIKES, 2},
                        {LevelEventType::GET_SMILES, 1},
                    }));
  EXPECT_EQ(stats.Coins.ToString(), "25");

  stats.Clear();
  // Still the five events from before, so bringing the counters back to zero was not reported as
  // negative amounts.
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(stats.Coins.Value() + stats.Likes.Value() + stats.Smiles.Value(), 0);
}

using LevelRewardTest = LevelFixture;

TEST_F(LevelRewardTest, RewardAddsLikesSmilesAndEveryAdditionalGoalToTheCoins) {
  struct Case {
    const char* what;
    int coins, likes, smiles, additionalGoals;
    int expected;
  };
  // With the fixture's default revenues a like pays 2, a smile 4 and an additional goal 50. The
  // first case is 120 + 10 * 2 + 3 * 4 + 2 * 50 = 252.
  const Case cases[] = {
      {"the worked example", 120, 10, 3, 2, 120 + 20 + 12 + 100},
      {"coins only", 75, 0, 0, 0, 75},
      {"nothing earned still pays the goals", 0, 0, 0, 3, 150},
  };
  for (const Case& c : cases) {
    // Nothing here drops items, so these limits of 5 are never reached and the level stays in
    // play. Each one still pays its 50.
    std::vector<LevelGoalData> additional(c.additionalGoals, LevelGoalData{LevelEventType::DROP_ITEMS, 5});
    UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 1}, additional));
    Play();
    level->levelStats.Coins.SetValue(c.coins);
    level->levelStats.Likes.SetValue(c.likes);
    level->levelStats.Smiles.SetValue(c.smiles);
    EXPECT_EQ(Manager().GetCurrentLevelReward(), c.expected) << c.what;
  }
}

TEST_F(LevelRewardTest, AddedRewardIsTheTotalTimesTheCoefficientCutDown) {
  // The one additional goal is worth 50, which brings the 33 coins set below to 83.
  UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 1}, {{LevelEventType::DROP_ITEMS, 5}}));
  Play();
  level->levelStats.Coins.SetValue(33);  // 83 in all
  Player().SetSoftCurrency(10);
  Manager().AddCurrentLevelRewards(1.5f);  // 124.5
  EXPECT_EQ(Player().SoftCurrency(), 10 + 124);
}

}  // namespace
}  // namespace pawlish
