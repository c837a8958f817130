/*
 * Checks how the end of a level is answered. The tests raise the level's win and lose events by
 * hand, then read the outcome from the screens requested, the player's record and the level's own
 * state. SetUp subscribes to the screen requests once the base fixture is ready, so requests_
 * holds every name asked for from then on and Requests counts one of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/LevelFlow.h"
#include "game/ui/ScreensFixture.h"

namespace pawlish {
namespace {

class LevelFlowTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    UI().onScreenRequested.Subscribe([this](const std::string& screen) { requests_.push_back(screen); });
  }
  int Requests(const std::string& name) {
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), name));
  }
  std::vector<std::string> requests_;
};

// The fixture has installed the flow already: a second install must not answer everything twice.
TEST_F(LevelFlowTest, InstalledOncePerGameSoEachEndAndEachAskIsAnsweredOnce) {
  // Equal addresses show that repeated installs hand back one object.
  EXPECT_EQ(&LevelFlow::Install(game, Manager(), UI()), &LevelFlow::Install(game, Manager(), UI()));
  int quits = 0;
  level->onQuit.Subscribe([&] { ++quits; });

  Play();
  const int lives = Player().Lives();
  level->onWin();
  EXPECT_EQ(Requests("Win"), 1);
  EXPECT_EQ(Player().CurrentLevelIndex(), 1) << "the record moves on once";
  EXPECT_EQ(Player().Lives(), lives + 1);

  UI().OnConfirmQuit();
  EXPECT_EQ(quits, 1);
}

TEST_F(LevelFlowTest, ALossOffersTheSecondChanceOnceThenFailsAndUnloadsTheLevel) {
  Play();
  level->isPlaying = false;
  level->onLose();
  EXPECT_EQ(Requests("GoalsNotReachedSecondChance"), 1);
  EXPECT_TRUE(level->secondTryAvailable) << "the offer alone spends nothing";

  UI().onSecondChanceWanted();
  EXPECT_FALSE(level->secondTryAvailable);
  EXPECT_TRUE(level->InGame());

  // A coin count other than zero gives the last check its meaning: 0 can then only come from the
  // unloading.
  level->levelStats.Coins.SetValue(5);
  level->isPlaying = false;
  level->onLose();
  EXPECT_EQ(Requests("GoalsNotReachedLose"), 1);
  EXPECT_FALSE(level->InGame());
  EXPECT_EQ(level->levelStats.Coins.Value(), 0) << "unloaded";
}

}  // namespace
}  // namespace pawlish
