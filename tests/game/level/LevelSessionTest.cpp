// The road of a level through GameManager, and what the level does for the screens, the
// stations and the tutorial while it runs.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"

namespace pawlish {
namespace {

using LevelSessionTest = LevelFixture;
using Event = FakeAnalytics::Event;

TEST_F(LevelSessionTest, StartSpendsALifeUnlessInfiniteAndAWinGivesItBackAndMovesOn) {
  ASSERT_EQ(Player().Lives(), MAX_LIVES);
  Play(0);
  EXPECT_EQ(Player().Lives(), MAX_LIVES - 1);
  level->SendLevelEvent(LevelEventType::SERVE_CLIENTS, 3);
  // One second past the limit of 120 s, with the main goal met, so the level ends as a win.
  Seconds(121.0f);
  FinishEmotion();
  EXPECT_EQ(Player().Lives(), MAX_LIVES);
  EXPECT_EQ(Player().CurrentLevelIndex(), 1);
  // The whole list is compared, so the win must be reported exactly once. The report carries the
  // level number, which is the index plus one.
  EXPECT_EQ(analytics->events, (std::vector<Event>{{"Progress", {{"Level", "1"}, {"Status", "win"}}}}));

  Player().ActivateInfiniteLives(1);
  // Two is below the maximum, so a life spent or given back would show in the count.
  Player().SetLives(2);
  Play(1);
  EXPECT_EQ(Player().Lives(), 2) << "infinite lives spend nothing";
}

TEST_F(LevelSessionTest, QuitReportsTheLevelNumberAsLostAndUnloads) {
  int quits = 0;
  level->onQuit.Subscribe([&] { ++quits; });
  Play(4);
  level->levelStats.Coins.SetValue(20);
  // Setup and start have already called the shelf's hooks. Emptying the list leaves only what Quit
  // does.
  shelf->calls.clear();
  Manager().Quit();

  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(level->InGame());
  EXPECT_EQ(level->levelStats.Coins.Value(), 0);
  EXPECT_EQ(shelf->calls, (std::vector<std::string>{"Clear"}));
  EXPECT_EQ(analytics->events, (std::vector<Event>{{"Progress", {{"Level", "5"}, {"Status", "lose"}}}}));
}

TEST_F(LevelSessionTest, SetupPreparesStationsGoalsAndTimerAndStartRunsTheStationsInOrder) {
  // The goal, its amount and the time all differ from the fixture's own level, so the values read
  // from the views below must come from this one.
  UseLevel(MakeLevel({LevelEventType::EARN_COINS, 250}, {}, 90.0f));
  Manager().SetupLevel();
  EXPECT_EQ(shelf->calls, (std::vector<std::string>{"Clear", "Setup"}));
  EXPECT_FALSE(level->InGame());
  EXPECT_EQ(UI().goalsView->goalType, LevelEventType::EARN_COINS);
  EXPECT_EQ(UI().goalsView->maxValue, 250);
  EXPECT_TRUE(UI().levelTimer->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(UI().levelTimer->timeLeft, 90.0f);
  EXPECT_FLOAT_EQ(UI().levelTimer->progress, 1.0f);
  EXPECT_TRUE(reception->visitorSpawningStarted) << "visitors may come before the start";

  // Sixteen frames of 1/16 s make exactly one second. The same step after the start takes the
  // timer from 90 to 89.
  Frames(16);
  EXPECT_FLOAT_EQ(level->currentTime, 0.0f) << "the level clock waits for the start";
  int started = 0;
  level->onLevelStarted.Subscribe([&] { ++started; });
  Manager().StartLevel();
  EXPECT_EQ(shelf->calls.back(), "OnLevelStart");
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(petSounds->levelStarted);
  Frames(16);
  EXPECT_FLOAT_EQ(UI().levelTimer->timeLeft, 89.0f);
}

TEST_F(LevelSessionTest, BoostersSetRewardMultiplierAssistantSpeedAndStationSetup) {
  struct Case {
    bool boosted;
    float multiplier;
    float speed;
    const char* setupCall;
  };
  for (const Case& c : {Case{false, 1.0f, assistant->normalSpeed, "Setup"},
                        Case{true, 2.0f, assistant->boostedSpeed, "Setup(boosted)"}}) {
    // The boosts are set before Play, because the setup inside it already passes them on to the
    // stations.
    Manager().SetLevelBoosts(c.boosted, c.boosted, c.boosted);
    Play();
    EXPECT_FLOAT_EQ(level->rewardMultiplier, c.multiplier) << c.boosted;
    EXPECT_FLOAT_EQ(assistant->currentSpeed, c.speed) << c.boosted;
    // Play adds Clear, the setup call and OnLevelStart to the list, in that order, so the setup is
    // the last but one.
    EXPECT_EQ(shelf->calls[shelf->calls.size() - 2], c.setupCall) << c.boosted;
  }
}

TEST_F(LevelSessionTest, OnlyTheThirdLevelStartsWithTheAssistantFetchingItem3) {
  for (int index : {0, 1, 2, 3}) {
    // The same shelf serves all four passes, so its count starts again for each.
    shelf->interactions = 0;
    Play(index);
    // Indices start at 0, so the third level is index 2. The shelf is the station tagged ITEM_3.
    EXPECT_EQ(shelf->interactions, index == 2 ? 1 : 0) << index;
  }
}

TEST_F(LevelSessionTest, PatiencePowerupWithNoneLeftPausesAndAsksForThePurchaseOnly) {
  Play();
  Player().SetPowerupsCount(0);
  UI().powerupView->ActivatePowerup();

  EXPECT_TRUE(GameManager::Pause());
  EXPECT_EQ(screenRequests, (std::vector<std::string>{"ShowPurchasePowerupPopup"}));
  EXPECT_EQ(reception->patienceResets, 0);
  EXPECT_EQ(Player().PowerupsCount(), 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(level->InGame());
  const float time = level->currentTime;
  // Half a second of frames while the purchase is offered: the level is still in play, but its
  // clock stands.
  Frames(8);
  EXPECT_FLOAT_EQ(level->currentTime, time);
}

TEST_F(LevelSessionTest, PatiencePowerupRestoresPatienceAndSpendsOne) {
  Play();
  // Two in stock, so that one is left after use and the counter's text can be checked against it.
  Player().SetPowerupsCount(2);
  UI().powerupView->ActivatePowerup();

  EXPECT_FALSE(GameManager::Pause());
  EXPECT_EQ(reception->patienceResets, 1);
  EXPECT_EQ(Player().PowerupsCount(), 1);
  EXPECT_EQ(UI().powerupView->powerupCounterText, "1");
  EXPECT_EQ(Sounds(), (std::vector<SoundKey>{SoundKey::PowerUpFullPatience}));
  EXPECT_TRUE(screenRequests.empty());
}

TEST_F(LevelSessionTest, PauseAndFreezeHoldTheLevelClockAndFreezeRefreshesTheTimer) {
  Play();
  Seconds(10.0f);
  GameManager::SetPause(true);
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(level->currentTime, 10.0f);
  GameManager::SetPause(false);

  level->FreezeTimer(true);
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(level->currentTime, 10.0f);
  // With zeros written into the view first, the values checked below can come only from the
  // unfreezing.
  UI().levelTimer->SetTime(0.0f, 0.0f);
  level->FreezeTimer(false);
  // 120 s less the 10 s played leaves 110 s, and the progress is the same share: 1 - 10 / 120,
  // about 0.917.
  EXPECT_FLOAT_EQ(UI().levelTimer->timeLeft, 110.0f);
  EXPECT_FLOAT_EQ(UI().levelTimer->progress, 1.0f - 10.0f / 120.0f);
  Seconds(5.0f);
  // Only 5 s are added to the 10. The time spent paused and frozen is not caught up.
  EXPECT_FLOAT_EQ(level->currentTime, 15.0f);
}

TEST_F(LevelSessionTest, StationTapsReachTheAssistantOnceEvenAfterTheLevelIsReactivated) {
  bath->OnTap();
  EXPECT_TRUE(assistant->interactionQueue.empty()) << "not in a level: the tap is ignored";
  EXPECT_EQ(Count(SoundKey::StationsClick), 1) << "but it still clicks";

  Play();
  // Switching the level off and on must not subscribe it to the stations a second time, or each
  // tap would be queued twice. The exact comparison of the queue below would show that.
  levelNode->SetActive(false);
  levelNode->SetActive(true);
  bath->OnTap();
  grooming->OnTap();
  EXPECT_EQ(assistant->interactionQueue, (std::vector<Ref<InteractableNode>>{bath, grooming}));

  level->RemoveFromInteractionQueue(*bath);
  EXPECT_EQ(assistant->interactionQueue, (std::vector<Ref<InteractableNode>>{grooming}));
}

TEST_F(LevelSessionTest, WithSoundsOffNothingIsPlayed) {
  Player().SetSoundsOff(true);
  Play();
  bath->OnTap();
  // Played through to a win, so the tap, the end of the level and all between had the chance to
  // make a sound.
  level->SendLevelEvent(LevelEventType::SERVE_CLIENTS, 3);
  Seconds(121.0f);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(LevelSessionTest, FillFindsEveryStationUnderTheContainerInHierarchyOrder) {
  // An inactive station must still be found, and in its place in the hierarchy.
  counterB->GetNode().SetActive(false);
  Log::Clear();
  level->FillInteractableNodes();
  EXPECT_EQ(level->interactableNodes,
            (std::vector<Ref<InteractableNode>>{counterA, counterB, bath, grooming, shelf}));
  EXPECT_EQ(Log::Texts(), (std::vector<std::string>{"Found 5 interactable nodes"}));
}

TEST_F(LevelSessionTest, StationLookupsByTagAndByCoins) {
  EXPECT_EQ(level->GetInteractableNodeWithTag(InteractableTag::GROOMING1), grooming);
  EXPECT_EQ(level->GetInteractableNodeWithTag(InteractableTag::SPAWNER1), nullptr);
  // With no coins lying anywhere the two lookups differ: this one falls back to the first counter,
  // while the coins' place is null.
  EXPECT_EQ(level->GetReceptionCounterNodeWithCoins(), counterA) << "the first counter, coins or not";
  EXPECT_EQ(level->GetCoinsPlaceTransform(), nullptr);

  counterB->CoinsController()->SpawnCoin(12);
  EXPECT_EQ(level->GetCoinsPlaceTransform(), counterB->CoinsPlaceTransform());
  // Without this check the comparison above would also hold if both sides were null.
  EXPECT_NE(level->GetCoinsPlaceTransform(), nullptr);
}

TEST_F(LevelSessionTest, TutorialSpeedUpOfServicesIsUndoneToTheDurationBefore) {
  Play();
  // Each station has a duration of its own, so the undoing below must give every one its own value
  // back and not a common one.
  bath->currentDuration = 10.0f;
  grooming->currentDuration = 5.0f;
  shelf->currentDuration = 3.0f;
  // Durations drop to a fifth, 10 to 2 and 5 to 1, for the stations in the level's serviceNodes.
  // The shelf is not in that list.
  level->SpeedUpServices();
  EXPECT_FLOAT_EQ(bath->currentDuration, 2.0f);
  EXPECT_FLOAT_EQ(grooming->currentDuration, 1.0f);
  EXPECT_FLOAT_EQ(shelf->currentDuration, 3.0f) << "only bath and grooming stations";
  level->SetNormalServicesSpeed();
  EXPECT_FLOAT_EQ(bath->currentDuration, 10.0f);
  EXPECT_FLOAT_EQ(grooming->currentDuration, 5.0f);
}

}  // namespace
}  // namespace pawlish
