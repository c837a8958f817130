// Granting bundles, paying for them, the store's price texts and the first-purchase events.
#include <gtest/gtest.h>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "game/store/StoreFixture.h"

namespace pawlish {
namespace {

class PurchaseGrantTest : public StoreGame {};

// A RealCurrency bundle is granted without a balance being checked: the player starts with 0 gems
// and ends with 100.
TEST_F(PurchaseGrantTest, AMoneyBundleGrantsEveryContentAfterTellingTheScreensAndSavesIt) {
  IAPBundle bundle = MoneyBundle("big", 100, 9.99f);
  bundle.boosters = {{BoosterType::CHARGE_UP, 2}};
  bundle.infiniteLivesTime = 24;
  // With a single life left, FullLives below can hold only because of the purchase.
  Player().SetLives(1);
  // The value tells the failures apart: -1 means the event was never raised, -2 that it carried
  // another bundle. The expected 0 shows that the screens hear of the purchase before the gems are
  // added.
  int gemsSeenByTheScreen = -1;
  Subscription seen = GameManager::Instance().onPurchaseSuccessful.Subscribe(
      [&](const IAPBundle& b) { gemsSeenByTheScreen = b.shopId == "big" ? Gems() : -2; });

  GameManager::Instance().Purchase(bundle);

  EXPECT_EQ(gemsSeenByTheScreen, 0);
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(Player().BoosterCount(BoosterType::CHARGE_UP), 2);
  EXPECT_TRUE(Player().FullLives());
  // The fixture's clock is a fake one and no frame runs in this test, so the end time can be
  // compared exactly. The bundle's 24 counts hours.
  EXPECT_EQ(Player().InfiniteLivesUntilTime(), Now().AddHours(24));
  // This reads the saved record, not the player in memory. The default of -1 separates a missing
  // key from a wrong count.
  EXPECT_EQ(Stored().value("chargeUpCount", -1), 2);
  EXPECT_TRUE(Log::Contains("Payment: 9.99   RealCurrency"));
}

TEST_F(PurchaseGrantTest, CoinAndGemBundlesArePaidOnlyWhenAffordable) {
  struct Case {
    const char* name;
    CurrencyType currency;
    float price;
    int gems, coins;          // before
    int contentCoins;
    int gemsAfter, coinsAfter;
    bool granted;
  };
  // A balance equal to the price is enough, and one less is refused with nothing taken. In the
  // last row 600.7 is cut to 600, so 700 coins leave 100; rounding up to 601 would leave 99.
  const Case cases[] = {
      {"50 gems with 49", CurrencyType::HardCurrency, 50, 49, 0, 500, 49, 0, false},
      {"50 gems with 80", CurrencyType::HardCurrency, 50, 80, 0, 500, 30, 500, true},
      {"exactly affordable", CurrencyType::HardCurrency, 50, 50, 0, 500, 0, 500, true},
      {"coins, short by one", CurrencyType::SoftCurrency, 600, 0, 599, 500, 0, 599, false},
      {"coins, price cut to whole coins", CurrencyType::SoftCurrency, 600.7f, 0, 700, 0, 0, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Clear();
    // Both balances are set outright for each row, because the same player carries on from the row
    // before.
    Player().SetHardCurrency(c.gems);
    Player().SetSoftCurrency(c.coins);
    IAPBundle bundle;
    bundle.shopId = "b";
    bundle.coinsAmount = c.contentCoins;
    bundle.bundlePrice = {c.currency, c.price};
    int raised = 0;
    Subscription s = GameManager::Instance().onPurchaseSuccessful.Subscribe([&](const IAPBundle&) { ++raised; });
    GameManager::Instance().Purchase(bundle);
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_EQ(Player().SoftCurrency(), c.coinsAfter);
    EXPECT_EQ(raised, c.granted ? 1 : 0);
    // The comparison works both ways: a refusal must log the line and a grant must not. That is
    // why the log is cleared for each row.
    EXPECT_EQ(Log::Contains("No available currency"), !c.granted);
  }
}

TEST_F(PurchaseGrantTest, AnUnknownShopIdGrantsNothingAndSaysWhich) {
  GameManager::Instance().Purchase(std::string("nope"));
  EXPECT_TRUE(Log::Contains("ShopId nope not found"));
  EXPECT_EQ(Gems(), 0);
}

// Only bundles priced in real money go to the store. The gem-priced one between "b" and "a" is
// left out, and the other two keep their configured order rather than being sorted.
TEST_F(PurchaseGrantTest, InitShopRegistersTheMoneyBundlesInConfigurationOrder) {
  IAPBundle coins;
  coins.shopId = "coins";
  coins.bundlePrice = {CurrencyType::HardCurrency, 5};
  // The bundles and the fake store must be in place before GameManager::Instance(), since starting
  // the manager is what makes the single Initialize call.
  Config().iAPBundles = {MoneyBundle("b", 1, 1), coins, MoneyBundle("a", 1, 1)};
  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  ASSERT_EQ(store.initializations.size(), 1u);
  EXPECT_EQ(store.initializations[0], (std::vector<std::string>{"b", "a"}));

  // A restart is needed for the manager to start afresh with other bundles. With none sold for
  // money the store is still initialised, with an empty list.
  Restart();
  Config().iAPBundles = {coins};
  FakePurchaseService& again = InstallFake();
  GameManager::Instance();
  ASSERT_EQ(again.initializations.size(), 1u);
  EXPECT_TRUE(again.initializations[0].empty());
}

TEST_F(PurchaseGrantTest, StorePricesReadAsSymbolOrCodeAndWholeCentsInTheLocalesFormat) {
  struct Case {
    const char* locale;
    const char* code;
    double price;
    const char* label;
    float raw;
  };
  // Prices are cut to whole cents, not rounded: 4.999 reads 4.99 and 0.999 reads 0.99. Trailing
  // zeros go, so 10.00 becomes $10 and 1.50 becomes $1.5. The 19.99 row guards the cut itself: in
  // doubles 19.99 * 100 falls just below 1999, and a bare truncation would give 19.98.
  const Case cases[] = {
      {"en-US", "USD", 0.99, "$0.99", 0.99f},  {"en-US", "JPY", 129, "JPY129", 129.0f},
      {"en-US", "EUR", 4.999, "EUR4.99", 4.99f}, {"en-US", "USD", 10.00, "$10", 10.0f},
      {"en-US", "USD", 1.50, "$1.5", 1.5f},      {"de-DE", "EUR", 4.99, "EUR4,99", 4.99f},
      {"en-US", "USD", 19.99, "$19.99", 19.99f}, {"en-US", "USD", 0.999, "$0.99", 0.99f},
  };
  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.label);
    Locale::SetCurrent(*Locale::Find(c.locale));
    // The store's own price text is a plain word, so the label can only have been built from the
    // code and the number. Each row initialises the same store again, and the new price must
    // replace the previous one.
    store.Initialized({{"gems_bag", c.code, c.price, "text"}});
    CurrentGame().Queue().Drain();
    ASSERT_TRUE(IAPManager::Instance().IsProductInitialized("gems_bag"));
    EXPECT_EQ(IAPManager::Instance().GetProductLocalizedPrice("gems_bag"), c.label);
    EXPECT_FLOAT_EQ(IAPManager::Instance().GetProductRawRoundedPrice("gems_bag"), c.raw);
  }
  // This bundle is configured, but the store never listed it, and only listed products count as
  // initialised.
  EXPECT_FALSE(IAPManager::Instance().IsProductInitialized("gems_handful"));
}

TEST_F(PurchaseGrantTest, TheFirstPurchaseOfAnInstallIsAlsoReportedAsUnique) {
  FakeAnalytics& events = InstallAnalytics();
  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  store.Initialized({{"gems_bag", "USD", 4.99, "$4.99"}});
  store.Purchased({"gems_bag", "t1"});
  store.Purchased({"gems_bag", "t2"});
  CurrentGame().Queue().Drain();
  const AnalyticsParameters first = {{"af_currency", "USD"}, {"af_revenue", "$4.99"}, {"af_quantity", "1"},
                                     {"SKU", "gems_bag"}, {"TRANSACTION_ID", "t1"}};
  // The transaction id is the last parameter, so changing back() is enough. A parameter added
  // after it would have to change this line too.
  AnalyticsParameters second = first;
  second.back().second = "t2";
  EXPECT_EQ(events.events, (std::vector<FakeAnalytics::Event>{
                               {"af_purchase", first}, {"Unique_PU", {}}, {"af_purchase", second}}));
  // It is still 1 after two purchases, so it marks that a purchase was made and does not count
  // them. "Unique_PU" therefore appears once, right after the first "af_purchase".
  EXPECT_EQ(CurrentGame().Prefs().GetInt("purchase"), 1);
  EXPECT_EQ(Gems(), 300);
}

TEST_F(PurchaseGrantTest, PurchasesWaitForTheStoreAndFailuresGrantNothing) {
  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  int started = 0, finished = 0;
  Subscription s1 = IAPManager::Instance().purchaseStart.Subscribe([&] { ++started; });
  Subscription s2 = IAPManager::Instance().purchaseFinish.Subscribe([&] { ++finished; });
  IAPManager::Instance().BuyThisProduct("gems_bag");
  EXPECT_TRUE(store.purchases.empty());  // not initialised yet: ignored
  store.Initialized({{"gems_bag", "USD", 4.99, "$4.99"}});
  CurrentGame().Queue().Drain();
  IAPManager::Instance().BuyThisProduct("gems_bag");
  // One entry, not two: the attempt made before initialisation was dropped, not kept for later. It
  // did not raise purchaseStart either, hence the single start below.
  EXPECT_EQ(store.purchases, (std::vector<std::string>{"gems_bag"}));
  store.PurchaseFailed("gems_bag", PurchaseFailureReason::UserCancelled);
  CurrentGame().Queue().Drain();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(Log::Contains("Purchase failed: UserCancelled"));
  EXPECT_EQ(Gems(), 0);
  EXPECT_TRUE(store.acknowledged.empty());
}

TEST_F(PurchaseGrantTest, AFailedInitialisationIsRetriedLaterAndLaterStill) {
  // The delay doubles with each failed attempt, 1, 2 and so on to 32 at the sixth, and is capped
  // at 60, where the seventh would have been 64. Attempt 1000 checks that a large count stays at
  // the cap instead of overflowing.
  EXPECT_EQ(IAPManager::RetryDelaySeconds(1), 1);
  EXPECT_EQ(IAPManager::RetryDelaySeconds(2), 2);
  EXPECT_EQ(IAPManager::RetryDelaySeconds(6), 32);
  EXPECT_EQ(IAPManager::RetryDelaySeconds(7), 60);
  EXPECT_EQ(IAPManager::RetryDelaySeconds(1000), 60);

  FakePurchaseService& store = InstallFake();
  GameManager::Instance();
  // Adding up 0.05 may give one tick more or less through rounding. The checks leave room for it
  // by stopping 0.1 s before or after the expected moment.
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.05) CurrentGame().Tick(0.05f);
  };
  store.InitializeFailed(InitializationFailureReason::PurchasingUnavailable);
  run(0.9);
  EXPECT_EQ(store.initializations.size(), 1u);
  run(0.2);
  EXPECT_EQ(store.initializations.size(), 2u);
  // A second failure in a row waits 2 s: no new attempt after 1.9 s, one after 2.1 s.
  store.InitializeFailed(InitializationFailureReason::NoProductsAvailable);
  run(1.9);
  EXPECT_EQ(store.initializations.size(), 2u);
  run(0.2);
  EXPECT_EQ(store.initializations.size(), 3u);
  // An empty product list still counts as a successful start, so it ends the retries.
  store.Initialized({});
  run(0.1);
  EXPECT_TRUE(IAPManager::Instance().Initialized());
  EXPECT_TRUE(Log::Contains("Init failed: PurchasingUnavailable"));
  EXPECT_TRUE(Log::Contains("Init failed: NoProductsAvailable"));
  EXPECT_TRUE(Log::Contains("On initialized"));
  // Two minutes is twice the longest delay, so a retry left scheduled would show up here.
  run(120);
  EXPECT_EQ(store.initializations.size(), 3u);
}

}  // namespace
}  // namespace pawlish
