// How a level ends: by its clock, by the last visitor leaving, or at once by a limit.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "game/presentation/AudioManager.h"

namespace pawlish {
namespace {

class LevelEndTest : public LevelFixture {
 protected:
  // The level already exists here, as the fixture's constructor builds the salon, so its events
  // can be subscribed to before a test starts to play.
  void SetUp() override {
    LevelFixture::SetUp();
    level->onWin.Subscribe([this] { ++wins; });
    level->onLose.Subscribe([this] { ++losses; });
  }
  // Sends the event straight to the level; no visitor has to be served for it.
  void Serve(int clients) { level->SendLevelEvent(LevelEventType::SERVE_CLIENTS, clients); }

  int wins = 0;
  int losses = 0;
};

TEST_F(LevelEndTest, TimeOutWithTheMainGoalMetIsAWin) {
  Play();
  // A bare visitor in the slot gives the win something to clear from the reception.
  counterA->counterSlot->visitor = &game.GetScene().Root().AddChild("Visitor").AddComponent<VisitorController>();
  Serve(3);  // reaching the main goal does not end the level
  // 120 s is 1920 frames of 1/16 s, so the clock lands exactly on the limit. The level is still
  // running there, and the single frame below takes it past.
  Seconds(120.0f);
  ASSERT_TRUE(level->InGame()) << "the clock ends only past its limit";

  Frames(1);
  EXPECT_FALSE(level->InGame());
  EXPECT_TRUE(Log::Contains("Game end"));
  EXPECT_TRUE(UI().InputBlocked());
  EXPECT_TRUE(assistant->blocked);
  EXPECT_EQ(Count(SoundKey::LevelWin), 1);
  EXPECT_FALSE(counterA->HasVisitor()) << "the reception is cleared on a win";
  EXPECT_FALSE(reception->visitorSpawningStarted);
  EXPECT_FALSE(petSounds->levelStarted);
  EXPECT_EQ(wins, 0) << "the win waits for the assistant's emotion";

  // The result is settled when the level ends, but onWin, the request for the screen and the
  // unblocking of input come only after this wait.
  FinishEmotion();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  EXPECT_EQ(LogCount("onWin"), 1);
  EXPECT_TRUE(level->showingWinScreen);
  EXPECT_FALSE(UI().InputBlocked());
  EXPECT_EQ(shelf->calls.back(), "OnLevelWin");
  EXPECT_EQ(UI().audioManager->nonLoopedStops, 1);
  EXPECT_EQ(screenRequests, (std::vector<std::string>{"Win"}));
  EXPECT_EQ(Player().CurrentLevelIndex(), 1);
}

TEST_F(LevelEndTest, TimeOutWithTheMainGoalUnmetIsALossThatPausesTheGame) {
  Play();
  // One short of the three clients that the fixture's level asks for.
  Serve(2);
  Seconds(121.0f);
  EXPECT_FALSE(level->InGame());
  EXPECT_EQ(Count(SoundKey::LevelLose), 1);
  FinishEmotion();

  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(LogCount("onLose"), 1);
  EXPECT_TRUE(GameManager::Pause());
  EXPECT_FALSE(UI().InputBlocked());
  EXPECT_FALSE(assistant->blocked);
  EXPECT_EQ(screenRequests, (std::vector<std::string>{"GoalsNotReachedSecondChance"}));
  EXPECT_EQ(Player().CurrentLevelIndex(), 0);
}

TEST_F(LevelEndTest, TheLastVisitorLeavingEndsTheLevelOnlyOnceAllHaveComeAndTheCountersAreClean) {
  struct Case {
    const char* what;
    bool allSpawned;
    bool otherVisitorStays;
    bool ends;
  };
  const Case cases[] = {
      {"last visitor leaves", true, false, true},
      {"visitors still to come", false, false, false},
      {"another visitor still at a counter", true, true, false},
  };
  for (const Case& c : cases) {
    Play();
    Node& leaving = game.GetScene().Root().AddChild("Leaving");
    Node& staying = game.GetScene().Root().AddChild("Staying");
    counterA->counterSlot->visitor = &leaving.AddComponent<VisitorController>();
    if (c.otherVisitorStays) counterB->counterSlot->visitor = &staying.AddComponent<VisitorController>();
    // A count one below the total means that a visitor is still to come.
    reception->visitorsSpawned = c.allSpawned ? reception->visitorsToSpawn : reception->visitorsToSpawn - 1;
    Seconds(30.0f);
    // In each case counter A is still taken at this point. Freeing it is the only change before
    // the next check, so that check shows what the last departure alone decides.
    EXPECT_FALSE(level->CanBeFinished()) << c.what;

    // What a leaving visitor does once it has freed its counter.
    counterA->counterSlot->Take();
    if (level->CanBeFinished()) level->OnGameEnd();
    EXPECT_EQ(level->InGame(), !c.ends) << c.what;
    FinishEmotion();
    EXPECT_EQ(losses, c.ends ? 1 : 0) << c.what << ": the main goal was unmet";
    // The cases share one fixture, so the count of losses is reset and counter B is freed before
    // the next one plays.
    losses = 0;
    counterB->counterSlot->Take();
  }
}

TEST_F(LevelEndTest, AnAdditionalGoalOfTargetZeroEndsTheLevelAtTheFirstEventOfAnyKind) {
  // An additional goal works as a limit: reaching it loses the level. A limit of 0 is reached with
  // nothing dropped, but the level looks at it only when an event comes in, so frames alone do not
  // end it.
  UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 3}, {{LevelEventType::DROP_ITEMS, 0}}));
  struct Case {
    const char* what;
    std::function<void()> event;
  };
  const Case cases[] = {
      {"a served client", [this] { Serve(1); }},
      {"coins earned", [this] { level->levelStats.Coins.SetValue(10); }},
      {"the coin count written again unchanged", [this] { level->levelStats.Coins.SetValue(0); }},
      {"an annoyed client", [this] { level->SendLevelEvent(LevelEventType::ANNOYED_CLIENT, 1); }},
  };
  for (const Case& c : cases) {
    Play();
    Frames(3);
    ASSERT_TRUE(level->InGame()) << "no event yet: " << c.what;
    c.event();
    EXPECT_FALSE(level->InGame()) << c.what;
    FinishEmotion();
  }
  EXPECT_EQ(losses, 4);
}

TEST_F(LevelEndTest, TwoLimitsReachedInOneFrameEndTheLevelOnce) {
  // A main goal of 0 counts as met, so the loss can come only from one of the two limits, each
  // reached by a single event.
  UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 0},
                     {{LevelEventType::LOSE_CLIENT, 1}, {LevelEventType::ANNOYED_CLIENT, 1}}));
  Play();
  Frames(10);
  // No frame passes between the two events, so the second arrives when the first has already ended
  // the level.
  level->SendLevelEvent(LevelEventType::ANNOYED_CLIENT, 1);
  level->SendLevelEvent(LevelEventType::LOSE_CLIENT, 1);
  Frames(1);
  FinishEmotion();

  EXPECT_GE(LogCount("Game end"), 2) << "every call logs; only the first decides";
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0) << "main goal met, but a limit was hit";
  EXPECT_EQ(Count(SoundKey::LevelLose), 1);
  EXPECT_EQ(screenRequests.size(), 1u);
}

TEST_F(LevelEndTest, TimeCriticalIsRaisedOnEveryFrameFromFifteenPercentLeftUntilTheEnd) {
  Play();
  std::vector<float> raisedAt;
  // Notes the level clock at each call. The run goes about 10 s past the limit, so a call made
  // after the end would add an entry that breaks the checks below.
  level->onTimeCritical.Subscribe([&] { raisedAt.push_back(level->currentTime); });
  Seconds(130.0f);

  ASSERT_FALSE(raisedAt.empty());
  // Fifteen percent left of 120 s is 102 s on the clock. One frame is allowed either way, since
  // the event can only come on a frame.
  EXPECT_NEAR(raisedAt.front(), 0.85f * 120.0f, DT);
  EXPECT_FLOAT_EQ(raisedAt.back(), 120.0f + DT) << "the frame that ends the level raises it too";
  // Entries exactly one frame apart show that no frame was skipped and none raised the event
  // twice.
  for (size_t i = 1; i < raisedAt.size(); ++i) ASSERT_FLOAT_EQ(raisedAt[i] - raisedAt[i - 1], DT) << "frame " << i;
}

}  // namespace
}  // namespace pawlish
