// The win popup's payout and the doubled reward through a rewarded advert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/core/LevelGoalData.h"
#include "game/ui/WinPopup.h"

namespace pawlish {
namespace {

// Wins levels in the running game and checks what the win popup pays, shows and offers, through to
// how it closes. Most tests go through Win, which sets the level's coins and raises the win, then
// UntilButtons, which steps frames until the payout is over. They then call the popup's button
// handlers directly and let time pass before reading the balance. WatchCoins has to come before
// Win, because balances records only changes made after the subscription. HeldAdvert stands in for
// the advert service where a test must decide when an advert ends.
class WinPopupTest : public ScreensFixture {
 protected:
  // A won level whose visitors paid `coins`, shown as the game shows it.
  void Win(int coins) {
    Play();
    // Set before onWin, since the popup already holds its amount when that call returns.
    level->levelStats.Coins.SetValue(coins);
    level->onWin();  // as the win sequence raises it
    // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
    // after a failure here.
    ASSERT_EQ(Top(), "WinPopup");
  }
  // Every coin balance step, as the landed coins add their shares.
  void WatchCoins() {
    Player().softCurrencyUpdated.Subscribe([this] { balances.push_back(Player().SoftCurrency()); });
  }
  void UntilButtons() {
    // The limit of 200 frames turns a payout that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 200 && !UI().winPopup->PayoutFinished(); ++i) Frames(1);
    ASSERT_TRUE(UI().winPopup->PayoutFinished());
  }
  std::vector<int> balances;
};

// Five coins share twelve: 12 / 5 gives 2 for each of the first four, and the last brings the
// remaining 12 - 8 = 4. From 100 the balance therefore steps through 102, 104, 106 and 108 to 112.
TEST_F(WinPopupTest, TwelveVisitorCoinsArePaidAsTwoTwoTwoTwoFourAndThePlayerGetsTwelve) {
  Player().SetSoftCurrency(100);
  WatchCoins();
  Win(12);
  WinPopup& popup = *UI().winPopup;
  EXPECT_EQ(popup.levelCounterText->text, "1");
  EXPECT_EQ(popup.basicCoinsAmount, 12);
  // The amount is known at once, but the text counts landed coins and so starts at zero.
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
  // Still 100 + 12: closing after a finished payout adds nothing.
  EXPECT_EQ(Player().SoftCurrency(), 112);
}

// A full purse stays at the ceiling instead of wrapping negative, doubled reward included.
TEST_F(WinPopupTest, AWinOnAFullPurseKeepsTheCoinsAtTheCeiling) {
  Player().SetSoftCurrency(INT32_MAX);
  WatchCoins();
  Win(30);
  UntilButtons();
  EXPECT_EQ(Player().SoftCurrency(), PlayerData::MAX_AMOUNT);
  // Also true for an empty list, so a balance that cannot rise need not report any change.
  EXPECT_TRUE(std::all_of(balances.begin(), balances.end(), [](int b) { return b == PlayerData::MAX_AMOUNT; }));
  UI().winPopup->OnDoubleReward();
  Seconds(2.0f);
  EXPECT_EQ(Player().SoftCurrency(), PlayerData::MAX_AMOUNT);
}

TEST_F(WinPopupTest, ACompletedAdvertPaysTheWholeRewardAgainAndClosesThePopup) {
  Win(12);
  UntilButtons();
  // Read after the first payout, so the difference below is the advert's reward alone.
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
  // Each case turns off just one of the two flags, so that flag alone has to stop the payment.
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
    // The next pass wins its level with a working advert again and sets its own flags only after
    // the payout.
    ads->available = ads->watchedToTheEnd = true;
  }
}

// An advert that plays until the test ends it, as a real one does.
class HeldAdvert : public RewardedAds {
 public:
  void SetEvents(Events) override {}
  bool IsRewardedVideoAvaliable() const override { return true; }
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) override {
    ++shown;
    success = std::move(onSuccess);
    fail = std::move(onFail);
  }
  // Ends the advert with one of the two stored callbacks. Both are cleared before the chosen one
  // runs, so a callback that shows another advert keeps its new pair, and a second End without a
  // new advert does nothing.
  void End(bool watched) {
    auto run = watched ? std::move(success) : std::move(fail);
    success = fail = nullptr;
    if (run) run();
  }
  int shown = 0;
  std::function<void()> success, fail;
};

TEST_F(WinPopupTest, TheDoubleRewardIsPaidOncePerWinHoweverOftenTheButtonIsPressed) {
  // The game owns the advert object; the reference stays for ending adverts by hand and counting
  // requests.
  HeldAdvert& held = static_cast<HeldAdvert&>(game.Emplace<RewardedAds>(std::make_unique<HeldAdvert>()));
  Win(12);
  UntilButtons();
  WinPopup& popup = *UI().winPopup;
  const int before = Player().SoftCurrency();

  popup.OnDoubleReward();
  EXPECT_FALSE(popup.doubleButton->GetNode().ActiveSelf()) << "gone while the advert plays";
  EXPECT_EQ(popup.collectButton->GetNode().LocalPosition().x, 0.f) << "collect alone stands in the middle";
  popup.OnDoubleReward();
  EXPECT_EQ(held.shown, 1) << "a press while the advert plays asks for nothing";

  held.End(false);
  Frames(1);
  EXPECT_TRUE(popup.doubleButton->GetNode().ActiveSelf()) << "closed early: the offer stands";
  EXPECT_LT(popup.collectButton->GetNode().LocalPosition().x, 0.f) << "back beside the offer";
  EXPECT_EQ(Player().SoftCurrency(), before);

  popup.OnDoubleReward();
  held.End(true);
  Frames(1);
  popup.OnDoubleReward();
  popup.OnDoubleReward();
  // One advert closed early and one watched to the end; the two presses after the success must not
  // ask for a third.
  EXPECT_EQ(held.shown, 2);
  EXPECT_FALSE(popup.doubleButton->GetNode().ActiveSelf());
  Seconds(2.0f);
  EXPECT_EQ(Player().SoftCurrency(), before + 12) << "the reward once more, not once per press";
}

// A popup shown over the win and closed again uncovers the same payout: the reward is paid
// once, whether the cover came during the payout or after it, and a doubled payout that ends
// under the cover closes the win popup once it is uncovered.
TEST_F(WinPopupTest, APopupOverTheWinPopupDoesNotPayTheRewardAgain) {
  struct Case {
    const char* when;
    float coverAfter;  // seconds after the win, or after the buttons when negative
    bool doubled;
  };
  for (const Case c : {Case{"during the payout", 0.7f, false}, Case{"after the payout", -1.f, false},
                       Case{"during the doubled payout", -1.f, true}}) {
    SCOPED_TRACE(c.when);
    UI().ClearStack();
    // Read anew in each pass, because the balance carries over from the win before.
    const int before = Player().SoftCurrency();
    Win(12);
    WinPopup& popup = *UI().winPopup;
    if (c.coverAfter >= 0) {
      Seconds(c.coverAfter);
    } else {
      UntilButtons();
    }
    if (c.doubled) popup.OnDoubleReward();
    UI().ShowPopUp(*UI().settingsPopup);
    // Long enough for a payout to end under the cover, were it to go on there.
    Seconds(2.5f);
    ASSERT_EQ(Top(), "SettingsPopup");
    UI().ClosePopUp();
    ASSERT_EQ(Top(), "WinPopup");
    // Gives a payout wrongly started again time to show in the balance, and the doubled one time
    // to close the popup.
    Seconds(4.f);
    if (c.doubled) {
      EXPECT_EQ(Player().SoftCurrency(), before + 24) << "the reward and its double, once each";
      EXPECT_NE(Top(), "WinPopup") << "closed by itself once uncovered";
    } else {
      EXPECT_EQ(Player().SoftCurrency(), before + 12) << "the reward once";
      EXPECT_EQ(popup.coinsText->text, "12");
      EXPECT_TRUE(popup.PayoutFinished());
      EXPECT_TRUE(popup.collectButton->GetNode().ActiveSelf());
      popup.OnClose();
    }
    Settle();
  }
}

// The frame fits the heap and the lines that show: nothing runs into the title or the buttons,
// the banner clears the counters across the top, and a short list sits in the frame's middle.
TEST_F(WinPopupTest, TheFrameFitsTheRewardLinesThatShow) {
  struct Case {
    const char* name;
    int likes, smiles;
    std::vector<LevelEventType> limits;
  };
  for (const Case& c : {Case{"early level", 0, 0, {}}, Case{"likes and smiles", 9, 4, {}},
                        Case{"every line", 9, 4, {LevelEventType::LOSE_CLIENT, LevelEventType::ANNOYED_CLIENT, LevelEventType::DROP_ITEMS}}}) {
    SCOPED_TRACE(c.name);
    Play();
    level->levelStats.Coins.SetValue(12);
    level->levelStats.Likes.SetValue(c.likes);
    level->levelStats.Smiles.SetValue(c.smiles);
    for (LevelEventType kind : c.limits) level->currentAdditionalGoals.emplace_back(LevelGoalData{kind, 1});
    level->onWin();  // as the win sequence raises it
    ASSERT_EQ(Top(), "WinPopup");
    WinPopup& popup = *UI().winPopup;
    Node* panel = popup.GetNode().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Vec2 size = panel->GetComponent<UIRect>()->size;
    // Positions inside the panel count from its centre. A panel 800 high has top 400 and bottom
    // -400, so the title ends at 215 and the buttons begin at -360; a heap without lines must then
    // sit within 30 of -72.5.
    const float top = size.y / 2, bottom = -size.y / 2;
    const float subtitleBottom = top - 185, buttonsTop = bottom + 40;
    const float heapY = popup.coinsHeap->LocalPosition().y;
    EXPECT_LE(heapY + 85, subtitleBottom);
    // Adding the panel's own position turns its edges into the coordinates the screen limits use.
    EXPECT_LE(panel->LocalPosition().y + top + 80, 420) << "the banner runs into the counters";
    EXPECT_GE(panel->LocalPosition().y + bottom - 80, -540) << "the buttons leave the screen";
    // Starts at the heap's lower edge, so with no lines showing the button check applies to the
    // heap itself.
    float lowest = heapY - 85;
    int shown = 0;
    for (Node* line : {popup.smileCounter.Get(), popup.likeCounter.Get()}) {
      if (!line->ActiveSelf()) continue;
      ++shown;
      // A line reaches 45 times its scale above and below its centre, so at scale 0.8 it takes 36
      // each way. Its top must stay under the heap's lower edge.
      EXPECT_LT(line->LocalPosition().y + 45 * line->LocalScale().y, heapY - 85) << line->Name();
      lowest = std::min(lowest, line->LocalPosition().y - 45 * line->LocalScale().y);
    }
    for (const auto& view : popup.additionalGoalViews) {
      if (!view.node->ActiveSelf()) continue;
      ++shown;
      lowest = std::min(lowest, view.node->LocalPosition().y - 45 * view.node->LocalScale().y);
    }
    // Each comparison adds 0 or 1, so the last case expects 1 + 1 + 3 = 5 lines; a line missing or
    // shown without cause fails here.
    EXPECT_EQ(shown, (c.likes > 0) + (c.smiles > 0) + static_cast<int>(c.limits.size()));
    EXPECT_GE(lowest, buttonsTop) << "a line runs into the buttons";
    if (shown == 0) {
      EXPECT_NEAR(heapY, (subtitleBottom + buttonsTop) / 2, 30) << "the heap sits in the middle";
    }
    popup.OnClose();
    Settle();
  }
}

}  // namespace
}  // namespace pawlish
