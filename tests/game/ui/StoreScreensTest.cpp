// The shop's entries, the packs' prices and the main screen's gem offer, as the player sees them.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Locale.h"
#include "engine/scene/Text.h"
#include "engine/services/FakePurchaseService.h"
#include "game/store/IAPManager.h"
#include "game/ui/PackContentView.h"
#include "game/ui/RewardAdIconView.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/TimeFormatingHelper.h"

namespace pawlish {
namespace {

// Runs the gem offer, the shop entries and the starter pack against a fake clock, a fake advert
// service and a fake store, and reads the results from the player record and the shown texts.
// Tests set the configuration, the record and the clock first and open the screen afterwards,
// since the views are filled from them. Pure formatting and counting helpers are checked directly,
// without a screen.
class StoreScreensTest : public ScreensFixture {
 protected:
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
  RewardAdIconView& AdIcon() { return *UI().mainScreen->rewardAdIcon->GetComponent<RewardAdIconView>(); }
  // The main screen at the gem offer's level, the offer due.
  void OnMainScreenWithTheOffer() {
    // The level is set before the main screen is entered, so the screen comes up with the offer's
    // condition already met.
    Player().SetCurrentLevelIndex(Config().rewardAdAvailableLevel);
    UI().ClearStack();
    UI().ToMainScreenNoChecks();
    Settle();
  }
};

TEST_F(StoreScreensTest, TheGemOfferWatchedAtNoonCountsDownFromFourHoursAndGrantsItsGems) {
  // A fixed noon makes the results exact: four hours on is 16:00:00, and one second later 14399
  // seconds remain, shown as 03:59:59.
  Clock().Set(DateTime::FromCivil(2026, 3, 14, 12, 0, 0));
  Config().rewardAdHoursInterval = 4;
  Config().rewardAdGems = 3;
  OnMainScreenWithTheOffer();
  const int gems = Player().HardCurrency();
  AdIcon().ViewRewardAd();
  Seconds(1.5f);  // the advert's answer, then the gem's flight
  EXPECT_EQ(Player().HardCurrency(), gems + 3);
  EXPECT_EQ(Player().NextRewardAdAvailable(), DateTime::FromCivil(2026, 3, 14, 16, 0, 0));
  EXPECT_EQ(analytics->events.back(), (FakeAnalytics::Event{"RV_finish", {{"Placement", "ad_icon"}}}));
  Clock().Set(DateTime::FromCivil(2026, 3, 14, 12, 0, 1));
  Frames(1);
  EXPECT_EQ(AdIcon().timerText->text, "03:59:59");
  EXPECT_FALSE(AdIcon().availabilityLabel->GetNode().ActiveSelf());
  // Tapped while it counts down: nothing.
  AdIcon().ViewRewardAd();
  Seconds(1.5f);
  // Still one advert: the second tap was refused before any advert was shown, not merely left
  // unrewarded.
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(Player().HardCurrency(), gems + 3);
}

TEST_F(StoreScreensTest, AnAdvertClosedEarlyGrantsNothingAndStartsNoCountdown) {
  OnMainScreenWithTheOffer();
  // Set before the tap, so the fake reports this advert as not watched through.
  ads->watchedToTheEnd = false;
  const int gems = Player().HardCurrency();
  const DateTime next = Player().NextRewardAdAvailable();
  AdIcon().ViewRewardAd();
  Seconds(1.5f);
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(Player().HardCurrency(), gems);
  EXPECT_EQ(Player().NextRewardAdAvailable(), next);
  EXPECT_TRUE(AdIcon().availabilityLabel->GetNode().ActiveSelf());
}

TEST_F(StoreScreensTest, ShopCountsAndFlightSizes) {
  EXPECT_EQ(ReplaceCount("x<N>", 5), "x5");
  EXPECT_EQ(ReplaceCount("<N>h and <N>h", 3), "3h and 3h");
  // The rows fit one picture per 5 gems, held between 4 and 20: 60 gives 12, 150 would give 30 and
  // is cut to 20, 10 would give 2 and is raised to 4. Zero still gives 4.
  const std::pair<int, int> gemPictures[] = {{150, 20}, {10, 4}, {60, 12}, {0, 4}};
  for (const auto& [gems, pictures] : gemPictures) EXPECT_EQ(GemFlightPictures(gems), pictures) << gems;
  // The same limits with one picture per 60 coins: 600 gives 10, 3000 would give 50 and is cut to
  // 20, and 100 is raised to 4.
  const std::pair<int, int> coinPictures[] = {{3000, 20}, {100, 4}, {600, 10}};
  for (const auto& [coins, pictures] : coinPictures) EXPECT_EQ(CoinFlightPictures(coins), pictures) << coins;
}

TEST_F(StoreScreensTest, ASingleItemEntryShowsTheGemsOfABundleHoldingBoth) {
  UI().OpenShop();
  Settle();
  ShopItemView& entry = *UI().shopPopup->shopItemViews.front();
  // Both amounts are set and differ, so the text tells which one the entry picked: 7 for the gems,
  // not 900.
  IAPBundle both;
  both.shopId = entry.shopId;
  both.gemsAmount = 7;
  both.coinsAmount = 900;
  both.bundlePrice = {CurrencyType::SoftCurrency, 5};
  entry.Setup(both);
  EXPECT_EQ(entry.countText->text, "7");
}

TEST_F(StoreScreensTest, MoneyPricesShowTheReferenceUntilTheStoreAnswers) {
  // The fake has to be in place before the shop opens, because the entries ask the store to
  // initialize when they are shown.
  auto& store = static_cast<FakePurchaseService&>(game.Emplace<PurchaseService>(std::make_unique<FakePurchaseService>()));
  UI().OpenShop();
  Settle();
  ShopItemView* handful = nullptr;
  for (auto& view : UI().shopPopup->shopItemViews)
    if (view->shopId == "gems_handful") handful = view.Get();
  ASSERT_NE(handful, nullptr);
  const IAPBundle& bundle = *Config().GetIAPBundle("gems_handful");
  EXPECT_EQ(handful->priceTextView->realMoneyText->text, "$" + Locale::Current().FormatGeneral(bundle.bundlePrice.price));
  ASSERT_FALSE(store.initializations.empty());  // the entry asked the store to come up
  store.Initialized({{"gems_handful", "JPY", 160, "JPY 160"}});
  Frames(1);
  // The store's own price text replaces the reference price, with the space in "JPY 160" dropped.
  EXPECT_EQ(handful->priceTextView->realMoneyText->text, "JPY160");
}

TEST_F(StoreScreensTest, APackAtFourNinetyNineWithEightyPercentOffWasTwentyFourNinetyFive) {
  IAPBundle pack;
  // An id the store has no product for, so the price comes from the bundle itself.
  pack.shopId = "not_at_the_store";
  pack.bundlePrice = {CurrencyType::RealCurrency, 4.99f};
  EXPECT_EQ(PackContentView::PackLocalizedPrice(pack), "$4.99");
  // The old price is the present one divided by the share still paid: 4.99 / (1 - 0.8) = 24.95.
  EXPECT_EQ(PackContentView::PackOriginalPrice(pack, 0.8f), "$24.95");
}

TEST_F(StoreScreensTest, TheStarterPackShowsItsPricesAndTheTimeLeft) {
  // The configured pack is removed first, so that the one added below is the only bundle with this
  // id and the expected texts do not depend on the configuration.
  std::erase_if(Config().iAPBundles, [](const IAPBundle& b) { return b.shopId == "starter_pack"; });
  Config().iAPBundles.push_back([] {
    IAPBundle pack;
    pack.shopId = "starter_pack";
    pack.gemsAmount = 50;
    pack.boosters = {{BoosterType::CHARGE_UP, 1}};
    pack.bundlePrice = {CurrencyType::RealCurrency, 4.99f};
    return pack;
  }());
  Player().SetStarterPackOfferEndTime(game.Clock().Now().AddHours(3));
  UI().ShowPopUp(*UI().starterPack);
  Frames(1);
  StarterPackPopup& popup = *UI().starterPack;
  EXPECT_EQ(popup.content.oldPriceText->text, "$24.95");
  EXPECT_EQ(popup.content.priceText->text, "$4.99");
  EXPECT_EQ(popup.content.buyText->text, "$4.99 Buy now");
  EXPECT_EQ(popup.timerText->text, "Expires in: 3h : 0m");
  int shown = 0;
  for (auto& item : popup.content.items)
    if (item.node->ActiveSelf()) {
      ++shown;
      if (item.kind == ShopBundleItem::BoosterChargeUp) {
        EXPECT_EQ(item.counterText->text, "x1");
      }
    }
  // Gems and one charge-up booster: the popup's other item slots must be hidden.
  EXPECT_EQ(shown, 2);
}

TEST_F(StoreScreensTest, ClosingTheStarterPackAsksForConfirmationOnlyOnItsLastChance) {
  // Hours from now to the offer's end. With 3 left the popup just closes; at -3 the offer has
  // already run out, so declining asks first.
  const std::pair<double, bool> hoursLeftAsks[] = {{3, false}, {-3, true}};
  for (const auto& [hoursLeft, asks] : hoursLeftAsks) {
    SCOPED_TRACE(hoursLeft);
    Player().SetStarterPackOfferEndTime(game.Clock().Now().AddHours(hoursLeft));
    UI().ShowPopUp(*UI().starterPack);
    Frames(30);
    UI().starterPack->Decline();
    Frames(30);
    EXPECT_EQ(Top() == "DeclineStarterPackConfirmPopup", asks) << Top();
    if (asks) UI().ClosePopUp();
    Frames(30);
  }
}

TEST_F(StoreScreensTest, TimesReadAsTheirFormatsSay) {
  // 3725 seconds are 1 h, 2 min and 5 s. A negative time reads as zero, with no minus sign.
  const std::pair<double, const char*> hms[] = {{3725, "01:02:05"}, {14399, "03:59:59"}, {-5, "00:00:00"}};
  for (const auto& [seconds, text] : hms) EXPECT_EQ(TimeFormatingHelper::FormatHMS(seconds), text);
  // 90061 is 86400 + 3600 + 60 + 1: one of each unit, with the last second dropped.
  const std::pair<double, const char*> spans[] = {{90061, "1d : 1h : 1m"}, {3700, "1h : 1m"}, {-5, "0h : 0m"}};
  for (const auto& [seconds, text] : spans) EXPECT_EQ(TimeFormatingHelper::FormatTimeSpan(seconds), text);
}

}  // namespace
}  // namespace pawlish
