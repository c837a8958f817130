// The win popup's payout and the doubled reward through a rewarded advert.
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/Text.h"
#include "game/ui/WinPopup.h"

namespace pawlish {
namespace {

class WinPopupTest : public ScreensFixture {
 protected:
  // A won level whose visitors paid `coins`, shown as the game shows it.
  void Win(int coins) {
    Play();
    level->levelStats.Coins.SetValue(coins);
    Manager().OnLevelWin();
    ASSERT_EQ(Top(), "WinPopup");
  }
  // Every coin balance step, as the landed coins add their shares.
  void WatchCoins() {
    Player().softCurrencyUpdated.Subscribe([this] { balances.push_back(Player().SoftCurrency()); });
  }
  void UntilButtons() {
    for (int i = 0; i < 200 && !UI().winPopup->PayoutFinished(); ++i) Frames(1);
    ASSERT_TRUE(UI().winPopup->PayoutFinished());
  }
  std::vector<int> balances;
};

TEST_F(WinPopupTest, TwelveVisitorCoinsArePaidAsTwoTwoTwoTwoFourAndThePlayerGetsTwelve) {
  Player().SetSoftCurrency(100);
  WatchCoins();
  Win(12);
  WinPopup& popup = *UI().winPopup;
  EXPECT_EQ(popup.levelCounterText->text, "1");
  EXPECT_EQ(popup.basicCoinsAmount, 12);
  EXPECT_EQ(popup.coinsText->text, "0");
  EXPECT_FALSE(popup.likeCounter->ActiveSelf()) << "no likes, no like block";
  UntilButtons();
  EXPECT_EQ(balances, (std::vector<int>{102, 104, 106, 108, 112}));
  EXPECT_EQ(popup.coinsText->text, "12");
  EXPECT_EQ(Count(SoundKey::CoinCollect), 5);
  EXPECT_TRUE(popup.collectButton->GetNode().ActiveSelf());
  EXPECT_TRUE(popup.doubleButton->GetNode().ActiveSelf());

  popup.OnClose();
  Settle();
  EXPECT_FALSE(popup.GetNode().ActiveSelf());
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());
  EXPECT_TRUE(UI().currencyCounter->shopOpenEnabled);
  EXPECT_EQ(Player().SoftCurrency(), 112);
}

TEST_F(WinPopupTest, ACompletedAdvertPaysTheWholeRewardAgainAndClosesThePopup) {
  Win(12);
  UntilButtons();
  const int before = Player().SoftCurrency();
  UI().winPopup->OnDoubleReward();
  Seconds(2.0f);
  EXPECT_EQ(Player().SoftCurrency(), before + 12);
  EXPECT_EQ(analytics->events.back().name, "RV_finish");
  EXPECT_FALSE(UI().winPopup->GetNode().ActiveSelf()) << "closed 0.3 s after the last coin";
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());
}

TEST_F(WinPopupTest, AFailedOrSkippedAdvertGrantsNothing) {
  struct Case {
    const char* what;
    bool available;
    bool watched;
  };
  for (const Case c : {Case{"none loaded", false, true}, Case{"closed early", true, false}}) {
    SCOPED_TRACE(c.what);
    UI().ClearStack();
    Win(12);
    UntilButtons();
    ads->available = c.available;
    ads->watchedToTheEnd = c.watched;
    const int before = Player().SoftCurrency();
    UI().winPopup->OnDoubleReward();
    Seconds(2.0f);
    EXPECT_EQ(Player().SoftCurrency(), before);
    EXPECT_TRUE(UI().winPopup->GetNode().ActiveSelf()) << "the popup stays with its buttons";
    EXPECT_TRUE(UI().winPopup->collectButton->GetNode().ActiveSelf());
    UI().winPopup->OnClose();
    Settle();
    ads->available = ads->watchedToTheEnd = true;
  }
}

}  // namespace
}  // namespace pawlish
