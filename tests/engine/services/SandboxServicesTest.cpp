// The desktop's store prices, adverts and analytics file, each behaving as a real service would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/SandboxAdverts.h"
#include "engine/services/SandboxStore.h"

namespace pawlish {
namespace {

TEST(SandboxStoreTest, PricesFollowTheRegion) {
  // The last three numbers are the USD, EUR and JPY prices in that order, and the region picks one
  // of them.
  const SandboxProduct bag{"Bag of Gems", 4.99, 5.49, 800};
  struct Case {
    StoreRegion region;
    const char* code;
    double price;
    const char* text;
  };
  // The text follows the currency as well as the number: 5.49 becomes "5,49 EUR" with a decimal
  // comma and the code last, while 800 yen has no decimals and its code first.
  const Case cases[] = {{StoreRegion::US, "USD", 4.99, "$4.99"},
                        {StoreRegion::EU, "EUR", 5.49, "5,49 EUR"},
                        {StoreRegion::JP, "JPY", 800, "JPY 800"}};
  for (const Case& c : cases) {
    const StoreProduct p = SandboxStore::Priced("gems_bag", bag, c.region);
    EXPECT_EQ(p.currencyCode, c.code);
    EXPECT_DOUBLE_EQ(p.localizedPrice, c.price);
    EXPECT_EQ(p.localizedPriceString, c.text);
  }
  // The country alone does not decide: en-GB gets US prices, while de-DE and fr-FR both get EU
  // ones. A bare "jp" counts as Japan, just as ja-JP does.
  const std::pair<const char*, StoreRegion> locales[] = {
      {"en-US", StoreRegion::US}, {"ja-JP", StoreRegion::JP}, {"de-DE", StoreRegion::EU},
      {"fr-FR", StoreRegion::EU}, {"en-GB", StoreRegion::US}, {"jp", StoreRegion::JP}};
  for (const auto& [name, region] : locales) EXPECT_EQ(SandboxStore::RegionFromLocaleName(name), region) << name;
  EXPECT_FALSE(SandboxStore::ParseRegion("Mars"));
}

TEST(SandboxStoreTest, ACatalogueEntryWithoutThreePricesIsSkipped) {
  Log::SetEchoToStderr(false);
  // Of the four entries just "a" is whole: "b" has no EUR or JPY price, the third has no id, and 7
  // is not an object. A bad entry is dropped without costing the good one.
  const SandboxCatalogue catalogue = SandboxStore::ParseCatalogue(
      R"([{"id":"a","title":"A","USD":1,"EUR":1,"JPY":100},{"id":"b","USD":1},{"USD":1,"EUR":1,"JPY":1},7])");
  ASSERT_EQ(catalogue.size(), 1u);
  EXPECT_EQ(catalogue.begin()->first, "a");
  EXPECT_TRUE(SandboxStore::ParseCatalogue("not json").empty());
}

TEST(SandboxAdvertsTest, OnlyAnAdvertWatchedToTheEndRewardsAndEachCloseLoadsTheNext) {
  SandboxAdverts adverts({});
  adverts.Settle();
  ASSERT_TRUE(adverts.IsRewardedVideoAvaliable());
  // Atomic, so the counts hold even if the callbacks run on another thread; Settle comes before
  // they are compared.
  std::atomic<int> success{0}, fail{0};
  auto show = [&] { adverts.ShowRewardedVideo([&] { ++success; }, [&] { ++fail; }); };

  show();  // closed early
  EXPECT_FALSE(adverts.IsRewardedVideoAvaliable());
  // One short of the full length, so this close counts as a failure and pays nothing.
  adverts.Advance(adverts.Length() - 1);
  adverts.Close();
  adverts.Settle();
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  ASSERT_TRUE(adverts.IsRewardedVideoAvaliable());  // the next one was loaded

  show();  // watched to the end
  show();  // a second request while one plays gets the failure at once
  // The refused request leaves the first advert playing, so running its full length still earns
  // the reward.
  adverts.Advance(adverts.Length());
  adverts.Settle();
  EXPECT_EQ(success, 1);
  EXPECT_TRUE(adverts.Current()->earned);
  // The reward was already paid while the advert was on the screen, so closing must not pay it
  // again. The two failures are the early close and the refused request.
  adverts.Close();
  adverts.Settle();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 2);
  EXPECT_FALSE(adverts.Current());
}

TEST(SandboxAdvertsTest, WithNoAdvertLoadedOnlyTheFailureRuns) {
  SandboxAdvertsOptions options;
  // The first load fails, so nothing is available even after Settle.
  options.failFirstLoads = 1;
  Log::SetEchoToStderr(false);
  SandboxAdverts adverts(options);
  adverts.Settle();
  EXPECT_FALSE(adverts.IsRewardedVideoAvaliable());
  std::atomic<int> success{0}, fail{0};
  adverts.ShowRewardedVideo([&] { ++success; }, [&] { ++fail; });
  adverts.Settle();
  EXPECT_EQ(success, 0);
  EXPECT_EQ(fail, 1);
  EXPECT_FALSE(adverts.Current());
}

TEST(JsonLinesAnalyticsTest, EventsAreLinesInABoundedFileThatRotates) {
  const auto dir = std::filesystem::temp_directory_path() / ("pawlish-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = dir / "analytics.jsonl";
  {
    JsonLinesAnalytics analytics(file, 400);
    // Each line takes at least 64 bytes, so ten need 640 or more and cannot fit in 400: the file
    // has to rotate at least once.
    for (int i = 0; i < 10; ++i) analytics.SendEvent("RV_finish", {{"Placement", "ad_icon"}, {"n", std::to_string(i)}});
    analytics.Settle();
  }
  auto lines = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const auto current = lines(file);
  auto old = file;
  // += joins the suffix without a separator, giving analytics.jsonl.1; / would make it a folder
  // entry.
  old += ".1";
  const auto previous = lines(old);
  EXPECT_LE(std::filesystem::file_size(file), 400u);
  EXPECT_FALSE(previous.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_NE(current.back().find(R"("event":"RV_finish","parameters":{"Placement":"ad_icon","n":"9"})"), std::string::npos)
      << current.back();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pawlish
