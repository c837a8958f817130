#include "game/ui/ShopPopup.h"

#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Vec2 PANEL{1720, 880};
constexpr Vec2 CARD{400, 370};
constexpr Vec2 TILE{190, 330};

// The price on the buy button: a text for money, an icon and a number for coins and gems.
IAPPriceTextView& PriceButton(Node& parent, Vec2 size, Vec2 position, std::function<void()> onClick) {
  Button& button = ui::MakeButton(parent, "Buy", ui::UiArt("button_green"), "", size, position, std::move(onClick));
  Node& node = button.GetNode();
  IAPPriceTextView& price = node.AddComponent<IAPPriceTextView>();
  price.realMoneyContainer = &ui::Rect(node, "Money", size);
  price.realMoneyText = &ui::Label(*price.realMoneyContainer, "Price", "", size.y * 0.42f, {size.x - 24, size.y - 20}, {0, 6});
  price.inGamePriceContainer = &ui::Rect(node, "InGame", size);
  price.inGameIcon = &ui::Picture(*price.inGamePriceContainer, "Icon", ui::Icon("coin"), {size.y * 0.55f, size.y * 0.55f},
                                  {-size.x * 0.25f, 6});
  price.inGamePriceText =
      &ui::Label(*price.inGamePriceContainer, "Price", "", size.y * 0.42f, {size.x * 0.55f, size.y - 20}, {size.x * 0.12f, 6});
  price.currencyIcons = {{CurrencyType::SoftCurrency, ui::Icon("coin")}, {CurrencyType::HardCurrency, ui::Icon("gem")}};
  return price;
}

std::string TilePicture(const std::string& shopId) {
  if (shopId == "gems_handful") return ui::Icon("gem");
  return ui::Icon(shopId);
}

}  // namespace

const std::vector<std::string>& ShopPopup::BundleIds() {
  static const std::vector<std::string> ids = {"pamper_pack", "deluxe_salon_pack", "booster_box", "lives_three_hours"};
  return ids;
}

const std::vector<std::string>& ShopPopup::ItemIds() {
  static const std::vector<std::string> ids = {"gems_handful", "gems_pile",  "gems_bag",   "gems_chest",
                                               "coins_pile",   "coins_bag", "coins_chest"};
  return ids;
}

void ShopPopup::Awake() {
  AnimatedPopup::Awake();
  panel = &ui::PopupFrame(GetNode(), "Shop", [this] { OnCloseClick(); }, PANEL);

  // Bundle cards, two by two on the left.
  for (size_t i = 0; i < BundleIds().size(); ++i) {
    const float x = -PANEL.x / 2 + 60 + CARD.x / 2 + static_cast<float>(i % 2) * (CARD.x + 20);
    const float y = 175 - static_cast<float>(i / 2) * (CARD.y + 20);
    Node& card = ui::Picture(*panel, "Bundle_" + BundleIds()[i], ui::UiArt("panel"), CARD, {x, y}).GetNode();
    card.SetActive(false);  // set up when first shown, with the popup
    ShopBundleView& view = card.AddComponent<ShopBundleView>();
    view.shopId = BundleIds()[i];
    view.titleText = &ui::Label(card, "Title", "", 36, {CARD.x - 40, 56}, {0, -40}, ui::TOP, ui::INK, false);
    for (int r = 0; r < 2; ++r) {
      ShopBundleView::BundleRow row;
      row.container = &ui::Rect(card, "Row" + std::to_string(r), {CARD.x - 40, 90}, {0, 70.f - 100.f * r});
      row.container->SetActive(false);
      for (int s = 0; s < 3; ++s) {
        Node& slot = ui::Rect(*row.container, "Item" + std::to_string(s), {115, 90}, {-120.f + 120.f * s, 0});
        ShopBundleItemView& item = slot.AddComponent<ShopBundleItemView>();
        item.icon = &ui::Picture(slot, "Icon", ui::Icon("gem"), {64, 64}, {0, 12});
        item.counterText = &ui::Label(slot, "Count", "", 30, {115, 40}, {0, -30});
        slot.SetActive(false);
        row.items.emplace_back(&item);
      }
      view.rows.push_back(std::move(row));
    }
    view.priceTextView = &PriceButton(card, {250, 92}, {0, 62}, [&view] { view.Purchase(); });
    view.priceTextView->GetNode().SetLocalPosition({0, -CARD.y / 2 + 62});
    view.flight = &card.AddComponent<FlyingGroupController>();
    view.onPurchase.Subscribe([this](const std::string& id) { Purchase(id); });
    shopBundleViews.emplace_back(&view);
    card.SetActive(true);
  }

  // Gem tiles on top, coin tiles below, on the right.
  for (size_t i = 0; i < ItemIds().size(); ++i) {
    const bool gems = i < 4;
    const size_t column = gems ? i : i - 4;
    const float x = 60 + TILE.x / 2 + static_cast<float>(column) * (TILE.x + 14);
    const float y = gems ? 175.f : -215.f;
    Node& tile = ui::Picture(*panel, "Item_" + ItemIds()[i], ui::UiArt("panel"), TILE, {x, y}).GetNode();
    tile.SetActive(false);
    ShopItemView& view = tile.AddComponent<ShopItemView>();
    view.shopId = ItemIds()[i];
    ui::Picture(tile, "Picture", TilePicture(view.shopId), {150, 150}, {0, 50});
    view.countText = &ui::Label(tile, "Count", "", 44, {TILE.x - 20, 60}, {0, -50});
    view.priceTextView = &PriceButton(tile, {170, 80}, {0, -TILE.y / 2 + 50}, [&view] { view.Purchase(); });
    view.flight = &tile.AddComponent<FlyingGroupController>();
    view.onPurchase.Subscribe([this](const std::string& id) { Purchase(id); });
    shopItemViews.emplace_back(&view);
    tile.SetActive(true);
  }
}

void ShopPopup::OnCloseClick() { UIManager::Instance().ClosePopUp(); }

void ShopPopup::Purchase(const std::string& shopId) { onPurchase(shopId); }

bool ShopPopup::PurchaseEntry(const std::string& shopId) {
  for (auto& view : shopBundleViews)
    if (view && view->shopId == shopId) {
      view->Purchase();
      return true;
    }
  for (auto& view : shopItemViews)
    if (view && view->shopId == shopId) {
      view->Purchase();
      return true;
    }
  return false;
}

}  // namespace pawlish
