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
constexpr Vec2 CARD{370, 330};
constexpr Vec2 TILE{176, 330};
// Centre of the upper row: below the frame's banner band.
constexpr float ROW_TOP = 125;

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

std::string TilePicture(const std::string& shopId) { return ui::Icon(shopId); }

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
    const float x = -765 + CARD.x / 2 + static_cast<float>(i % 2) * (CARD.x + 20);
    const float y = ROW_TOP - static_cast<float>(i / 2) * (CARD.y + 30);
    Image& back = ui::Picture(*panel, "Bundle_" + BundleIds()[i], ui::UiArt("bundle_card"), CARD, {x, y});
    back.preserveAspect = false;
    Node& card = back.GetNode();
    card.SetActive(false);  // set up when first shown, with the popup
    ShopBundleView& view = card.AddComponent<ShopBundleView>();
    view.shopId = BundleIds()[i];
    view.titleText = &ui::Label(card, "Title", "", 27, {CARD.x - 50, 50}, {-10, -34}, ui::TOP, ui::INK, false);
    for (int r = 0; r < 2; ++r) {
      ShopBundleView::BundleRow row;
      row.container = &ui::Rect(card, "Row" + std::to_string(r), {CARD.x - 30, 90}, {0, 62.f - 90.f * r});
      row.container->SetActive(false);
      for (int s = 0; s < 3; ++s) {
        Node& slot = ui::Rect(*row.container, "Item" + std::to_string(s), {110, 90}, {-112.f + 112.f * s, 0});
        ShopBundleItemView& item = slot.AddComponent<ShopBundleItemView>();
        item.icon = &ui::Picture(slot, "Icon", ui::Icon("gem"), {58, 58}, {0, 14});
        item.counterText = &ui::Label(slot, "Count", "", 28, {115, 36}, {0, -28});
        slot.SetActive(false);
        row.items.emplace_back(&item);
      }
      view.rows.push_back(std::move(row));
    }
    view.priceTextView = &PriceButton(card, {250, 84}, {0, -CARD.y / 2 + 53}, [&view] { view.Purchase(); });
    view.flight = &card.AddComponent<FlyingGroupController>();
    view.onPurchase.Subscribe([this](const std::string& id) { Purchase(id); });
    shopBundleViews.emplace_back(&view);
    card.SetActive(true);
  }

  // Gem tiles on top, coin tiles below, on the right.
  for (size_t i = 0; i < ItemIds().size(); ++i) {
    const bool gems = i < 4;
    const size_t column = gems ? i : i - 4;
    const float x = 25 + TILE.x / 2 + static_cast<float>(column) * (TILE.x + 12);
    const float y = gems ? ROW_TOP : ROW_TOP - (TILE.y + 30);
    Image& back = ui::Picture(*panel, "Item_" + ItemIds()[i], ui::UiArt("panel"), TILE, {x, y});
    back.preserveAspect = false;
    Node& tile = back.GetNode();
    tile.SetActive(false);
    ShopItemView& view = tile.AddComponent<ShopItemView>();
    view.shopId = ItemIds()[i];
    ui::Picture(tile, "Picture", TilePicture(view.shopId), {130, 130}, {0, 62});
    view.countText = &ui::Label(tile, "Count", "", 40, {TILE.x - 20, 56}, {0, -38});
    view.priceTextView = &PriceButton(tile, {160, 76}, {0, -TILE.y / 2 + 48}, [&view] { view.Purchase(); });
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
