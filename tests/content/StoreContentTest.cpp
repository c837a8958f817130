// The shop and the sandbox store agree with the authored bundles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/services/SandboxStore.h"
#include "game/progress/FakeClockGame.h"
#include "game/ui/ShopPopup.h"

namespace pawlish {
namespace {

class StoreContentTest : public FakeClockGame {};

TEST_F(StoreContentTest, EveryMoneyBundleIsSoldInEveryRegionAndEveryShopEntryHasABundle) {
  std::ifstream in(CurrentGame().ContentPath("store/sandbox_catalogue.json"));
  std::stringstream text;
  text << in.rdbuf();
  const SandboxCatalogue catalogue = SandboxStore::ParseCatalogue(text.str());
  for (const IAPBundle& bundle : Config().iAPBundles) {
    if (bundle.bundlePrice.currencyType != CurrencyType::RealCurrency) continue;
    auto it = catalogue.find(bundle.shopId);
    ASSERT_NE(it, catalogue.end()) << bundle.shopId;
    EXPECT_FLOAT_EQ(static_cast<float>(it->second.usd), bundle.bundlePrice.price) << bundle.shopId;
    EXPECT_GT(it->second.eur, 0) << bundle.shopId;
    EXPECT_GT(it->second.jpy, 0) << bundle.shopId;
  }
  for (const auto* ids : {&ShopPopup::BundleIds(), &ShopPopup::ItemIds()})
    for (const std::string& id : *ids) EXPECT_NE(Config().GetIAPBundle(id), nullptr) << id;
}

}  // namespace
}  // namespace pawlish
