// A lost level's popups, the second chance for gems, and running out of lives.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/Text.h"
#include "game/ui/GoalsNotReachedPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/LevelFailedPopup.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/SecondChancePopup.h"

namespace pawlish {
namespace {

class FailureTest : public ScreensFixture {
 protected:
  // The level's clock runs out with the main goal (3 clients) missed.
  void Lose() {
    Play();
    Seconds(121.0f);
    FinishEmotion();
  }
};

TEST_F(FailureTest, TheGoalsSummaryCoversTheSecondChanceOfferForThreeSeconds) {
  Lose();
  ASSERT_EQ(Top(), "GoalsNotReachedPopup");
  EXPECT_FALSE(UI().secondChancePopup->GetNode().ActiveSelf());
  EXPECT_TRUE(UI().goalsNotReachedPopup->mainGoalView.node->ActiveSelf());
  EXPECT_EQ(UI().goalsNotReachedPopup->mainGoalView.goalTargetText->text, "3");
  EXPECT_EQ(UI().MusicStateName(), "None");
  Seconds(3.1f);
  ASSERT_EQ(Top(), "SecondChancePopup");
  SecondChancePopup& offer = *UI().secondChancePopup;
  EXPECT_EQ(offer.gemsCost, Config().continueGemCost);
  EXPECT_EQ(offer.visitorsCountView->text, "+3 clients") << "no authored visitors: three random ones";
  EXPECT_EQ(offer.secondsCountView->text, "+60 seconds");
}

TEST_F(FailureTest, GemsForTheSecondChanceAreTakenOnlyAfterTheOfferHasGoneAndOnlyOnce) {
  Player().SetHardCurrency(Config().continueGemCost + 4);
  Lose();
  Seconds(3.5f);
  SecondChancePopup& offer = *UI().secondChancePopup;
  offer.SecondChance();
  offer.SecondChance();
  EXPECT_EQ(Player().HardCurrency(), Config().continueGemCost + 4);
  EXPECT_FALSE(level->InGame());
  Settle();
  EXPECT_EQ(Player().HardCurrency(), 4);
  EXPECT_TRUE(level->InGame());
  EXPECT_FALSE(level->secondTryAvailable);
  EXPECT_FALSE(GameManager::Pause());
  EXPECT_TRUE(UI().popUpStack.empty());
}

TEST_F(FailureTest, TooFewGemsOpenTheShopOverTheOfferAndTakeNothing) {
  Player().SetHardCurrency(Config().continueGemCost - 1);
  Lose();
  Seconds(3.5f);
  UI().secondChancePopup->SecondChance();
  EXPECT_EQ(Top(), "ShopPopup");
  EXPECT_EQ(Player().HardCurrency(), Config().continueGemCost - 1);
  Player().SetHardCurrency(Config().continueGemCost);
  UI().ClosePopUp();
  Settle();
  EXPECT_EQ(Top(), "SecondChancePopup");
  EXPECT_TRUE(UI().secondChancePopup->SecondChanceCanBeBought());
}

TEST_F(FailureTest, RefusingTheOfferLeadsToTheLevelFailedPopupAndItsRoads) {
  Lose();
  Seconds(3.5f);
  UI().secondChancePopup->ExitSecondChance();
  Settle();
  ASSERT_EQ(Top(), "LevelFailedPopup");
  EXPECT_EQ(UI().levelFailedPopup->mainGoalView.mainGoalTextView->text, "<color=red>0</color>/3");

  const int lives = Player().Lives();
  UI().levelFailedPopup->Retry();
  Settle();
  EXPECT_EQ(Top(), "InitLevelPopup") << "lives left: back to the level start";
  EXPECT_EQ(Player().Lives(), lives);
}

TEST_F(FailureTest, OutOfLivesClosesItselfWhenALifeComesAndAnAdvertGivesExactlyOne) {
  UI().ToMainScreenNoChecks();
  Player().SetLives(0);
  ASSERT_EQ(Top(), "OutOfLivesPopup") << "lives dropping to 0 on the main screen";
  OutOfLivesPopup& popup = *UI().outOfLivesPopup;
  Settle();
  EXPECT_EQ(popup.hcRefillButtonText->text, "Refill all<br><sprite=0> " + std::to_string(Config().gemsToRegenerateAllLives));

  ads->watchedToTheEnd = false;
  popup.OnAdRefill();
  Settle();
  EXPECT_EQ(Player().Lives(), 0) << "a skipped advert gives nothing";
  EXPECT_EQ(Top(), "OutOfLivesPopup");

  ads->watchedToTheEnd = true;
  popup.OnAdRefill();
  Settle();
  EXPECT_EQ(Player().Lives(), 1);
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_FALSE(popup.GetNode().ActiveSelf());
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());

  // A life regenerating while it is open closes it too.
  Player().SetLives(0);
  ASSERT_EQ(Top(), "OutOfLivesPopup");
  Settle();
  static_cast<FakeDeviceClock&>(game.Clock()).AdvanceSeconds(Player().LifeRegenerationSeconds() + 1);
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_GE(Player().Lives(), 1);
}

TEST_F(FailureTest, TheGemsRefillWithExactlyThePriceLeavesNoGemsAndFullLives) {
  UI().ToMainScreenNoChecks();
  Player().SetHardCurrency(Config().gemsToRegenerateAllLives);
  Player().SetLives(0);
  Settle();
  UI().outOfLivesPopup->OnGemsRefill();
  Settle();
  EXPECT_EQ(Player().HardCurrency(), 0);
  EXPECT_EQ(Player().Lives(), Player().MaxLivesCount());
  EXPECT_TRUE(UI().popUpStack.empty());
}

TEST_F(FailureTest, LivesDroppingToZeroDuringALevelOpenNothing) {
  Play();
  Player().SetLives(0);
  EXPECT_TRUE(UI().popUpStack.empty());
}

}  // namespace
}  // namespace pawlish
