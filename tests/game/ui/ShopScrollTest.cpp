// The shop lists what its content names and scrolls by columns when they do not all fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "game/ui/ShopContent.h"
#include "game/ui/ShopEntryView.h"

namespace pawlish {
namespace {

class ShopScrollTest : public ScreensFixture {
 protected:
  // A shop of its own over `content` (the manager's was built from the authored one).
  ShopPopup& Open(const char* content) {
    game.Emplace<ShopContent>(std::make_unique<ShopContent>(ShopContent::Parse(Json::parse(content), "shop.json")));
    Node& node = UI().canvas->AddChild("TestShop");  // on the canvas, as the manager's popups are
    node.SetActive(false);
    ShopPopup& shop = node.AddComponent<ShopPopup>();
    shop.onPurchase.Subscribe([this](const std::string& id) { bought.push_back(id); });
    UI().ShowPopUp(shop);
    Settle();
    return shop;
  }
  std::vector<std::string> bought;
};

TEST_F(ShopScrollTest, TheAuthoredShopShowsEveryEntryWithoutArrows) {
  UI().OpenShop();
  Settle();
  ShopPopup& shop = *UI().shopPopup;
  EXPECT_FALSE(shop.ArrowsShown());
  for (const std::string& id : ShopContent::Current().bundles) EXPECT_TRUE(shop.EntryVisible(id)) << id;
  for (const auto& row : ShopContent::Current().itemRows)
    for (const std::string& id : row) EXPECT_TRUE(shop.EntryVisible(id)) << id;
}

TEST_F(ShopScrollTest, ColumnsBeyondThePanelAreReachedByArrowWheelSwipeAndPurchase) {
  Input& input = game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), game.Singleton<Camera>()));
  ShopPopup& shop = Open(R"({
    "bundles": ["pamper_pack", "booster_box", "deluxe_salon_pack", "lives_three_hours", "starter_pack", "winner_pack"],
    "itemRows": [["gems_handful", "gems_pile", "gems_bag", "gems_chest"], ["coins_pile", "coins_bag", "coins_chest"]],
    "itemPatterns": []})");
  // Three columns of cards and four of tiles: four columns fit from the first, six from the second.
  ASSERT_EQ(shop.ColumnCount(), 7);
  EXPECT_TRUE(shop.ArrowsShown());
  EXPECT_FALSE(shop.arrowLeft->interactable);
  EXPECT_TRUE(shop.arrowRight->interactable);
  EXPECT_TRUE(shop.EntryVisible("pamper_pack"));
  EXPECT_TRUE(shop.EntryVisible("gems_handful"));
  EXPECT_FALSE(shop.EntryVisible("coins_chest"));

  // One column on, the last one is in view: the end.
  shop.arrowRight->onClick();
  EXPECT_EQ(shop.FirstVisibleColumn(), 1);
  EXPECT_FALSE(shop.EntryVisible("pamper_pack"));
  EXPECT_TRUE(shop.EntryVisible("coins_chest"));
  EXPECT_TRUE(shop.arrowLeft->interactable);
  EXPECT_FALSE(shop.arrowRight->interactable);
  input.Wheel(-1);  // towards the player: on towards the end
  EXPECT_EQ(shop.FirstVisibleColumn(), 1) << "no further than the last column";
  input.Wheel(1);
  EXPECT_EQ(shop.FirstVisibleColumn(), 0);
  EXPECT_TRUE(shop.EntryVisible("pamper_pack"));
  input.Wheel(-1);
  EXPECT_EQ(shop.FirstVisibleColumn(), 1);
  input.Wheel(1);

  // A swipe over a card: to the left moves on, a short one is a tap, to the right comes back.
  const ScreenLayout layout(game.Singleton<Camera>());
  Node& card = shop.shopBundleViews[2]->GetNode();  // the second column's top card
  const Placement place = layout.Place(card);
  const Vec2 centre = place.rectToScreen.TransformPoint((place.rectMin + place.rectMax) * 0.5f);
  const float unit = layout.Place(*shop.panel).RectPixelScale();
  auto swipe = [&](float units) {
    input.PointerDown(centre);
    input.PointerMove(centre + Vec2{units * unit, 0});
    input.PointerUp(centre + Vec2{units * unit, 0});
  };
  swipe(300);
  EXPECT_EQ(shop.FirstVisibleColumn(), 0);
  swipe(-20);
  EXPECT_EQ(shop.FirstVisibleColumn(), 0) << "a tap";
  swipe(-300);
  EXPECT_EQ(shop.FirstVisibleColumn(), 1);
  EXPECT_TRUE(bought.empty()) << "a swipe buys nothing";

  // Shown again: back at the start; buying an entry out of view brings it in first.
  UI().ClosePopUp();
  Settle();
  UI().ShowPopUp(shop);
  Settle();
  EXPECT_EQ(shop.FirstVisibleColumn(), 0);
  ASSERT_TRUE(shop.PurchaseEntry("coins_chest"));
  EXPECT_TRUE(shop.EntryVisible("coins_chest"));
  EXPECT_EQ(bought, (std::vector<std::string>{"coins_chest"}));

  // A closed shop leaves the wheel alone.
  UI().ClosePopUp();
  Settle();
  const int first = shop.FirstVisibleColumn();
  input.Wheel(-1);
  EXPECT_EQ(shop.FirstVisibleColumn(), first);
}

TEST_F(ShopScrollTest, ATileStaysInItsRowWhenTheRowAboveIsShorter) {
  ShopPopup& shop = Open(R"({"bundles": [], "itemRows": [["gems_handful"], ["coins_pile", "coins_bag"]], "itemPatterns": []})");
  auto y = [&](const std::string& id) {
    for (auto& view : shop.shopItemViews)
      if (view->shopId == id) return view->GetNode().LocalPosition().y;
    return 0.f;
  };
  EXPECT_GT(y("gems_handful"), y("coins_pile"));
  EXPECT_EQ(y("coins_bag"), y("coins_pile"));
}

TEST_F(ShopScrollTest, ContentPatternsAndBadEntriesAreReadWithFallbacks) {
  const ShopContent content = ShopContent::Parse(Json::parse(R"({
    "bundles": ["pamper_pack", 7, ""],
    "itemRows": [["gems_bag"]],
    "itemPatterns": [
      {"shopBundleItem": "BoosterChargeUp", "counterTextPattern": "x<N>", "itemIcon": "booster_charge_up"},
      {"shopBundleItem": "Gem", "counterTextPattern": "lots", "itemIcon": "gem"},
      {"shopBundleItem": "Dragon", "counterTextPattern": "<N>", "itemIcon": "gem"}]})"),
                                                 "shop.json");
  EXPECT_EQ(content.bundles, (std::vector<std::string>{"pamper_pack"}));
  EXPECT_EQ(ReplaceCount(content.PatternOf(ShopBundleItem::BoosterChargeUp).counterTextPattern, 5), "x5");
  EXPECT_EQ(content.PatternOf(ShopBundleItem::BoosterChargeUp).itemIcon, "art/icons/booster_charge_up.svg");
  EXPECT_EQ(content.PatternOf(ShopBundleItem::Gem).counterTextPattern, "<N>") << "a pattern without the count";
  EXPECT_EQ(content.PatternOf(ShopBundleItem::Coin).counterTextPattern, "<N>") << "a kind with no pattern";
  EXPECT_EQ(content.itemPatterns.size(), EnumEntries<ShopBundleItem>().size());
}

}  // namespace
}  // namespace pawlish
