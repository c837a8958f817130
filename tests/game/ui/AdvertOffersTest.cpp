// Every offer that needs a rewarded advert shows only while one is loaded.
#include <gtest/gtest.h>

#include <functional>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "game/ui/MainScreen.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/WinPopup.h"

namespace pawlish {
namespace {

class AdvertOffersTest : public ScreensFixture {
 protected:
  // The win popup once its payout has shown the buttons.
  bool DoubleButtonShown() {
    UI().ClearStack();
    Play();
    level->levelStats.Coins.SetValue(12);
    level->onWin();  // as the win sequence raises it
    WinPopup& popup = *UI().winPopup;
    for (int i = 0; i < 400 && !popup.PayoutFinished(); ++i) Frames(1);
    EXPECT_TRUE(popup.PayoutFinished());
    const bool shown = popup.doubleButton->GetNode().ActiveSelf();
    popup.OnClose();
    Settle();
    return shown;
  }
  bool LivesAdvertShown() {
    UI().ClearStack();
    UI().ToMainScreenNoChecks();
    Player().SetLives(0);
    EXPECT_EQ(Top(), "OutOfLivesPopup");
    Settle();
    const bool shown = UI().outOfLivesPopup->adsRefillBtn->ActiveSelf();
    Player().SetLives(1);
    Settle();
    return shown;
  }
  // The main screen's gem offer, due and past the level it starts at.
  bool AdIconShown() {
    UI().ClearStack();
    Player().SetCurrentLevelIndex(Config().rewardAdAvailableLevel);
    Player().SetNextRewardAdAvailable(game.Clock().Now().AddSeconds(-60));
    UI().ToMainScreenNoChecks();
    Seconds(MainScreen::checkInterval * 2);
    const bool shown = UI().mainScreen->rewardAdIcon->ActiveSelf();
    Player().SetCurrentLevelIndex(0);
    return shown;
  }
};

TEST_F(AdvertOffersTest, EachOfferHidesWithoutALoadedAdvert) {
  struct Offer {
    const char* what;
    std::function<bool()> shown;
  };
  const Offer offers[] = {{"win x2", [this] { return DoubleButtonShown(); }},
                          {"lives refill", [this] { return LivesAdvertShown(); }},
                          {"ad icon", [this] { return AdIconShown(); }}};
  // A game with no advert service at all is the boot's, tested with the loading screen.
  for (const bool loaded : {false, true}) {
    ads->available = loaded;
    for (const Offer& offer : offers) EXPECT_EQ(offer.shown(), loaded) << offer.what << (loaded ? ", one loaded" : ", none loaded");
  }
}

}  // namespace
}  // namespace pawlish
