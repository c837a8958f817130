// The shop and the sandbox store agree with the authored bundles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/SandboxStore.h"
#include "game/progress/FakeClockGame.h"
#include "game/ui/ShopContent.h"

namespace pawlish {
namespace {

class StoreContentTest : public FakeClockGame {};

TEST_F(StoreContentTest, EveryMoneyBundleIsSoldInEveryRegionAndEveryShopEntryHasABundle) {
  std::ifstream in(CurrentGame().ContentPath("store/sandbox_catalogue.json"));
  std::stringstream text;
  text << in.rdbuf();
  const SandboxCatalogue catalogue = SandboxStore::ParseCatalogue(text.str());
  for (const IAPBundle& bundle : Config().iAPBundles) {
    // Only bundles sold for real money need a catalogue entry; those with another currency type
    // are skipped.
    if (bundle.bundlePrice.currencyType != CurrencyType::RealCurrency) continue;
    auto it = catalogue.find(bundle.shopId);
    // ASSERT stops the test here, because the next lines dereference the iterator.
    ASSERT_NE(it, catalogue.end()) << bundle.shopId;
    // The catalogue price is narrowed to float before comparing with the bundle's price, and
    // EXPECT_FLOAT_EQ tolerates the last few bits. The euro and yen prices have no counterpart in
    // the bundle, so they only have to be positive.
    EXPECT_FLOAT_EQ(static_cast<float>(it->second.usd), bundle.bundlePrice.price) << bundle.shopId;
    EXPECT_GT(it->second.eur, 0) << bundle.shopId;
    EXPECT_GT(it->second.jpy, 0) << bundle.shopId;
  }
  const ShopContent& shop = ShopContent::Current();
  EXPECT_FALSE(shop.bundles.empty());
  ASSERT_EQ(shop.itemRows.size(), 2u);
  // The check runs one way: each listed id must have a bundle, but a bundle absent from the shop
  // lists does not fail.
  for (const std::string& id : shop.bundles) EXPECT_NE(Config().GetIAPBundle(id), nullptr) << id;
  for (const auto& row : shop.itemRows)
    for (const std::string& id : row) {
      const IAPBundle* bundle = Config().GetIAPBundle(id);
      ASSERT_NE(bundle, nullptr) << id;
      // For the item rows the bundle id is also the icon's file name, so renaming one means
      // renaming the other.
      EXPECT_TRUE(std::filesystem::exists(CurrentGame().ContentPath("art/icons/" + id + ".svg"))) << id;
    }
  // Every kind has an authored pattern with a place for the count, and an icon that exists.
  for (const ShopContent::ItemPattern& pattern : shop.itemPatterns) {
    EXPECT_NE(pattern.counterTextPattern.find("<N>"), std::string::npos) << ToString(pattern.shopBundleItem);
    EXPECT_TRUE(std::filesystem::exists(CurrentGame().ContentPath(pattern.itemIcon))) << ToString(pattern.shopBundleItem);
  }
}

}  // namespace
}  // namespace pawlish
