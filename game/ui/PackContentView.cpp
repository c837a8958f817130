/*
 * Builds and fills the content lines of a pack offer and runs its purchase. Build must come first,
 * as it creates the items that Setup shows or hides and the flight target that Purchase uses.
 * Packs priced in game currency are handed to the caller's callback, while money packs go to the
 * store and finish in a subscription held by this view.
 */
#include "game/ui/PackContentView.h"

#include "engine/core/Locale.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/progress/GameDataManager.h"
#include "game/store/IAPManager.h"
#include "game/ui/ShopEntryView.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

// The view keeps references to the nodes it makes under the panel. Without a crossed-out price,
// oldPriceText and priceText stay unset, and the buy button's label starts empty for the owner to
// fill.
void PackContentView::Build(Node& panel, bool crossedOutPrice, std::function<void()> onBuy) {
  const auto& entities = ShopBundleItemView::Entities();
  for (size_t i = 0; i < entities.size(); ++i) {
    const float x = i % 2 == 0 ? -190.f : 190.f;
    // Two entries share a row and each row is 80 lower: entry 3 has i / 2 = 1, so it sits in the
    // right column at y = 84.
    const float y = 164.f - static_cast<float>(i / 2) * 80.f;
    Node& line = ui::Rect(panel, std::string("Item_") + ToString(entities[i].shopBundleItem), {340, 80}, {x, y});
    ui::Picture(line, "Icon", entities[i].itemIcon, {70, 70}, {-110, 0});
    Text& count = ui::Label(line, "Count", "", 40, {200, 60}, {40, 0}, ui::CENTER, ui::INK, false);
    items.push_back({entities[i].shopBundleItem, entities[i].counterTextPattern, &line, &count});
  }
  if (crossedOutPrice) {
    oldPriceText = &ui::Label(panel, "OldPrice", "", 40, {300, 60}, {-160, -170}, ui::CENTER, {0.6f, 0.45f, 0.4f, 1}, false);
    // The strike through it.
    Image& strike = ui::Picture(oldPriceText->GetNode(), "Strike", ui::UiArt("bar_fill_red"), {170, 8}, {0, 2});
    // Lets the art stretch to the thin 170 by 8 line instead of keeping its own proportions.
    strike.preserveAspect = false;
    priceText = &ui::Label(panel, "Price", "", 54, {300, 70}, {160, -170}, ui::CENTER, ui::INK, false);
  }
  Button& buy = ui::MakeButton(panel, "Buy", ui::UiArt("button_green"), "", {380, 120}, {0, -265}, std::move(onBuy));
  buyText = &ui::Label(buy.GetNode(), "Label", "", 40, {350, 100}, {0, 6});
  flight = &panel.AddComponent<FlyingGroupController>();
}

void PackContentView::Setup(const IAPBundle& bundle) {
  // Everything is hidden first, so lines from a bundle set up earlier do not remain; a count of
  // zero or less then leaves its line hidden.
  for (Item& item : items) item.node->SetActive(false);
  auto show = [&](ShopBundleItem kind, int count) {
    if (count <= 0) return;
    for (Item& item : items)
      if (item.kind == kind) {
        item.node->SetActive(true);
        item.counterText->text = ReplacePattern(item.counterTextPattern, std::to_string(count));
        return;
      }
  };
  show(ShopBundleItem::Gem, bundle.gemsAmount);
  show(ShopBundleItem::Coin, bundle.coinsAmount);
  for (const PowerUpPack& pack : bundle.powerUps) show(ShopBundleItem::PowerupRestorePatience, pack.amount);
  for (const BoosterPack& pack : bundle.boosters)
    show(pack.boosterType == BoosterType::CHARGE_UP           ? ShopBundleItem::BoosterChargeUp
         : pack.boosterType == BoosterType::SPEED_UP_SERVICES ? ShopBundleItem::BoosterSpeedUpServices
                                                              : ShopBundleItem::BoosterDoubleUpEarnings,
         pack.amount);
  show(ShopBundleItem::InfiniteLives, bundle.infiniteLivesTime);
}

std::string PackContentView::PackLocalizedPrice(const IAPBundle& bundle) { return IAPPriceTextView::MoneyLabel(bundle); }

std::string PackContentView::PackOriginalPrice(const IAPBundle& bundle, float discount) {
  IAPManager& store = IAPManager::Instance();
  const bool known = store.IsProductInitialized(bundle.shopId);
  const float price = known ? store.GetProductRawRoundedPrice(bundle.shopId) : bundle.bundlePrice.price;
  const std::string symbol = known ? store.GetProductCurrencySymbol(bundle.shopId) : "$";
  // The discount is a fraction below 1, not a percentage: a price of 10 at 0.5 gives 10 / 0.5 =
  // 20.
  return symbol + Locale::Current().FormatGeneral(price / (1 - discount));
}

void PackContentView::Purchase(const std::string& shopId, Callback<const std::string&>& onPurchase,
                               std::function<void()> granted) {
  const IAPBundle* bundle = GameDataManager::Instance().gameData.GetIAPBundle(shopId);
  // An id the configuration does not know ends here, with no callback and no store request.
  if (!bundle) return;
  if (bundle->bundlePrice.currencyType != CurrencyType::RealCurrency) {
    onPurchase(shopId);
    return;
  }
  // Subscribed before the store is asked, so an answer given during that call is heard too. While
  // a subscription is waiting, another press adds no second one, and one grant runs the closure
  // once.
  if (!purchaseSubscription)
    purchaseSubscription = IAPManager::Instance().onProductPurchased.Subscribe(
        [this, shopId, granted = std::move(granted)](const std::string& id) {
          // The store reports every product through the same event, so other ids are passed over
          // and the wait goes on.
          if (id != shopId) return;
          // Ending the subscription ends this closure too: what is needed after it is copied first.
          PackContentView* self = this;
          const std::string bought = shopId;
          const std::function<void()> done = granted;
          self->purchaseSubscription.Reset();
          // The bundle is looked up again at grant time, as the store may answer long after the
          // earlier pointer was fetched.
          if (const IAPBundle* b = GameDataManager::Instance().gameData.GetIAPBundle(bought); b && self->flight)
            FlyBundleContents(*self->flight, *b, true);
          if (done) done();
        });
  IAPManager::Instance().BuyThisProduct(shopId);
}

}  // namespace pawlish
