// Arriving at the main screen: what the checks queue, and in which order the player meets it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/progress/GameDataRecords.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DeliveryPopup.h"
#include "game/ui/GiftsManager.h"
#include "game/ui/MainScreen.h"
#include "game/ui/StarterPackPopup.h"
#include "game/ui/UpgradesPopup.h"
#include "game/ui/WinnerPackPopup.h"

namespace pawlish {
namespace {

class ArrivalQueueTest : public ScreensFixture {
 protected:
  // Every check true at level index 3: upgrades affordable, starter and winner packs due, an
  // upgrade ready for delivery and the daily reward due.
  void AllChecksTrue() {
    Player().SetCurrentLevelIndex(3);
    Player().SetSoftCurrency(100000);
    Player().SetHardCurrency(10000);
    Config().starterPackAppearLevel = 2;
    Config().winnerPackAppearLevel = 2;
    Player().SetNextDailyRewardGetTime(game.Clock().Now().AddSeconds(-60));
    Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(game.Clock().Now().AddSeconds(-5));
  }
  // The close button's operation of whatever is on top.
  void CloseTop() {
    const std::string top = Top();
    if (top == "DailyRewardPopup") {
      UI().dailyRewardPopup->Collect();
      Seconds(1.f);  // the popup goes when the last coin lands
    } else if (top == "DeliveryPopup") {
      UI().deliveryPopup->Receive();  // OK comes once the box has opened and the pictures landed
      Seconds(1.5f);
      UI().deliveryPopup->Ok();
    }
    else if (top == "StarterPackPopup") UI().ClosePopUp();
    else if (top == "WinnerPackPopup") UI().ClosePopUp();
    else if (top == "UpgradesPopup") UI().upgradesPopup->OnCloseClick();
    else FAIL() << "unexpected popup " << top;
    Settle();
  }
};

TEST_F(ArrivalQueueTest, WithEveryCheckTrueThePopupsComeInOrderEachAfterThePreviousCloses) {
  AllChecksTrue();
  UI().ToMainScreen();
  ASSERT_EQ(UI().popUpStack.size(), 5u);
  Settle();

  const std::vector<std::string> expected = {"DailyRewardPopup", "DeliveryPopup", "WinnerPackPopup", "StarterPackPopup",
                                             "UpgradesPopup"};
  std::vector<std::string> met;
  while (UI().HasOpenPopup() && met.size() < 10) {
    met.push_back(Top());
    // Only the top one is showing; the ones queued below wait switched off.
    for (size_t i = 0; i + 1 < UI().popUpStack.size(); ++i)
      EXPECT_FALSE(UI().popUpStack[i]->GetNode().ActiveSelf()) << UI().popUpStack[i]->GetNode().Name() << " under " << met.back();
    EXPECT_TRUE(UI().Top()->GetNode().ActiveSelf()) << met.back();
    CloseTop();
  }
  EXPECT_EQ(met, expected);
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());
  EXPECT_EQ(UI().MusicStateName(), "Menu");
  EXPECT_TRUE(UI().VisitedMainScreen());
}

TEST_F(ArrivalQueueTest, LevelIndexOneNeverQueuesTheUpgradesPopup) {
  struct Case {
    int levelIndex;
    bool queued;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    UI().ClearStack();
    Player().SetCurrentLevelIndex(c.levelIndex);
    Player().SetSoftCurrency(100000);
    Player().SetHardCurrency(10000);
    UI().ToMainScreen();
    EXPECT_EQ(UI().StackContains(UI().upgradesPopup.Get()), c.queued) << "level index " << c.levelIndex;
  }
}

TEST_F(ArrivalQueueTest, TheStarterPackIsQueuedOnEveryNthQualifyingArrivalAndNeverTwiceInOneRun) {
  Config().starterPackAppearLevel = 0;
  Config().starterPackLoginShowPeriodicity = 3;
  Player().SetCurrentLevelIndex(1);
  std::vector<bool> queued;
  for (int arrival = 0; arrival < 7; ++arrival) {
    UI().ClearStack();
    UI().ToMainScreen();
    const bool present = UI().StackContains(UI().starterPack.Get());
    queued.push_back(present);
    // Seen but not yet shown: the count goes on.  Take it off unshown so the next arrival counts.
    if (present) {
      UI().ClearStack();
      UI().starterPack->shownAtThisSession = false;
    }
  }
  EXPECT_EQ(queued, (std::vector<bool>{true, false, false, true, false, false, true}));
  EXPECT_EQ(Player().StarterPackLoggedInTimes(), 7);

  // Once shown in this run it is never queued again, whatever the count says.
  Player().SetStarterPackLoggedInTimes(0);
  UI().ClearStack();
  UI().ToMainScreen();
  ASSERT_EQ(Top(), "StarterPackPopup");
  Settle();
  UI().ClosePopUp();
  Settle();
  for (int arrival = 0; arrival < 4; ++arrival) {
    UI().ClearStack();
    UI().ToMainScreen();
    EXPECT_FALSE(UI().StackContains(UI().starterPack.Get())) << "arrival " << arrival;
  }
}

TEST_F(ArrivalQueueTest, AShowPopUpWhileAGiftIsDueChangesNothing) {
  Config().oneGiftLevelStep = 2;
  Gift gift;
  gift.giftName = "first";
  gift.goldAmount = 50;
  Config().gifts = {gift};
  Player().SetCurrentLevelIndex(2);
  ASSERT_TRUE(GiftsManager::HasGiftToOpen());

  UI().ShowPopUp(*UI().settingsPopup);
  UI().ShowPopUp(*UI().shopPopup);
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_FALSE(UI().settingsPopup->GetNode().ActiveSelf());

  UI().OpenGiftsScreen(gift);
  ASSERT_EQ(Top(), "GiftScreen");
  UI().OpenGiftsScreen(gift);
  EXPECT_EQ(UI().popUpStack.size(), 1u) << "the gift screen is never stacked twice";

  // Accepting the gift closes the screen and lets the other popups through again.
  Settle();
  UI().giftScreen->OnCollectClick();
  Seconds(1.5f);  // the box lands and opens
  UI().giftScreen->CloseScreen();
  Settle();
  EXPECT_FALSE(GiftsManager::HasGiftToOpen());
  EXPECT_EQ(Player().SoftCurrency(), 50);
  UI().ClearStack();
  UI().ShowPopUp(*UI().settingsPopup);
  EXPECT_EQ(Top(), "SettingsPopup");
}

}  // namespace
}  // namespace pawlish

namespace pawlish {
namespace {

class DueGiftTest : public ScreensFixture {};

TEST_F(DueGiftTest, AGiftDueOnArrivalIsOpenedAndQueuesNothingThatWouldBlockIt) {
  struct Case {
    const char* what;
    int levelIndex;  // with a step of 5: 5 sits on the gift, 7 is past it
  };
  for (const Case c : {Case{"on its step", 5}, Case{"left behind", 7}}) {
    SCOPED_TRACE(c.what);
    Config().oneGiftLevelStep = 5;
    Gift gift;
    gift.giftName = std::string("gift ") + c.what;
    gift.gemsAmount = 3;
    Config().gifts = {gift};
    Player().SetCurrentLevelIndex(c.levelIndex);
    Player().SetSoftCurrency(100000);  // the upgrades check would queue a popup
    Player().SetNextDailyRewardGetTime(game.Clock().Now().AddSeconds(-60));
    UI().ToMainScreen();
    EXPECT_TRUE(UI().popUpStack.empty());
    Seconds(2.5f);
    ASSERT_EQ(Top(), "GiftScreen");
    const int gems = Player().HardCurrency();
    UI().giftScreen->OnCollectClick();
    Seconds(1.5f);
    UI().giftScreen->CloseScreen();
    Settle();
    EXPECT_EQ(Player().HardCurrency(), gems + 3);
    // Back on the main screen the checks run again, now that no gift holds them back.
    EXPECT_EQ(Top(), "DailyRewardPopup");
    UI().dailyRewardPopup->Collect();
    while (UI().HasOpenPopup()) {
      UI().ClosePopUp();
      Settle();
    }
  }
}

}  // namespace
}  // namespace pawlish
