// The popups of a running level: pause on focus loss and Escape, quitting, buying the power-up.
#include <gtest/gtest.h>

#include "ScreensFixture.h"

namespace pawlish {
namespace {

// Puts popups over a running level and follows three things together: the top of the popup stack,
// GameManager::Pause and the level's own InGame state. The pause and purchase popups stop the game
// when they come up, and it runs again once the player resumes or buys. Quitting goes through a
// second popup that either returns to the pause or ends the level for the main screen. Settle
// stands between steps that need the popups at rest.
class InLevelPopupsTest : public ScreensFixture {};

TEST_F(InLevelPopupsTest, FocusLossPausesARunningLevelOnceAndEscapeResumesIt) {
  UI().OnApplicationPause(true);
  EXPECT_TRUE(UI().popUpStack.empty()) << "no level, nothing to pause";

  Play();
  UI().OnApplicationPause(true);
  ASSERT_EQ(Top(), "PausePopup");
  EXPECT_TRUE(GameManager::Pause());
  UI().OnApplicationPause(true);
  EXPECT_EQ(UI().popUpStack.size(), 1u) << "already paused: no second pause popup";
  UI().OnApplicationPause(false);
  EXPECT_TRUE(GameManager::Pause()) << "coming back leaves the level paused";

  Settle();
  UI().Back();
  // The pause is lifted within Back itself, before a frame has run; the stack has to be empty only
  // after Settle.
  EXPECT_FALSE(GameManager::Pause());
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_TRUE(level->InGame());

  UI().Back();
  EXPECT_EQ(Top(), "PausePopup") << "Escape in a level with nothing open pauses it";
}

TEST_F(InLevelPopupsTest, QuittingFromThePauseAsksFirstAndCancellingComesBack) {
  Play();
  UI().Pause();
  Settle();
  UI().pausePopup->Quit();
  ASSERT_EQ(Top(), "QuitPopup");
  EXPECT_EQ(UI().MusicStateName(), "None");
  UI().quitPopup->Cancel();
  // Cancelling uncovers the pause popup in the same call, so no Settle is needed before this
  // check.
  EXPECT_EQ(Top(), "PausePopup");
  Settle();
  UI().pausePopup->Quit();
  UI().quitPopup->Confirm();
  Settle();
  EXPECT_FALSE(level->InGame());
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());
  EXPECT_FALSE(UI().HUDShown());
  EXPECT_EQ(UI().MusicStateName(), "Menu");

  // With infinite lives the other confirmation comes up.
  Player().ActivateInfiniteLives(1);
  // The confirmed quit ended the first level, so a new one has to run before it can be paused.
  Play();
  UI().Pause();
  UI().pausePopup->Quit();
  EXPECT_EQ(Top(), "QuitPopupInfiniteLives");
}

// A popup closing under one that shows without its appear animation (the quit question) must not
// leave the touch blocker up: the mouse could not press Quit or Stay.
TEST_F(InLevelPopupsTest, EachPopupOnTheWayToQuittingTakesTouchesOnceUp) {
  Play();
  UI().Pause();
  Settle();
  // Touches are blocked while a popup opens, so the blocker says something only after Settle.
  EXPECT_FALSE(UI().InputBlocked()) << "pause";
  UI().pausePopup->Quit();
  Settle();
  ASSERT_EQ(Top(), "QuitPopup");
  EXPECT_FALSE(UI().InputBlocked()) << "quit question";
  UI().quitPopup->Cancel();
  Settle();
  ASSERT_EQ(Top(), "PausePopup");
  EXPECT_FALSE(UI().InputBlocked()) << "back to the pause";
}

TEST_F(InLevelPopupsTest, ThePowerUpWithNoneLeftOffersToBuyWhileTheLevelWaits) {
  const PowerUpInfo* info = Config().GetPowerUpInfo(PowerUpType::VisitorsPatience);
  ASSERT_NE(info, nullptr);
  Player().SetPowerupsCount(0);
  // One gem short, so the first purchase has to end in the shop; the exact price set later must be
  // enough and leave 0.
  Player().SetHardCurrency(info->gemsPrice - 1);
  Play();
  level->VisitorsPatiencePowerup();
  ASSERT_EQ(Top(), "PurchasePowerUpPopup");
  EXPECT_TRUE(GameManager::Pause());
  Settle();

  UI().purchasePowerUpPopup->Purchase();
  EXPECT_EQ(Top(), "ShopPopup") << "too few gems";
  // The shop now lies over the purchase popup, and the level under both still waits.
  EXPECT_TRUE(GameManager::Pause());
  EXPECT_EQ(Player().PowerupsCount(), 0);
  UI().ClosePopUp();
  Settle();
  ASSERT_EQ(Top(), "PurchasePowerUpPopup");

  Player().SetHardCurrency(info->gemsPrice);
  UI().purchasePowerUpPopup->Purchase();
  EXPECT_EQ(Player().HardCurrency(), 0);
  EXPECT_EQ(Player().PowerupsCount(), info->purchaseCount);
  // The purchase itself resumes the level, ahead of the popup's disappearance.
  EXPECT_FALSE(GameManager::Pause());
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
}

}  // namespace
}  // namespace pawlish
