/*
 * Fills the shop's bundle cards and single-item tiles, keeps their prices current and animates
 * what was bought. Enabling an entry looks up its bundle by shopId and calls the subclass's Setup,
 * which shows a price at once and, if the store is not up yet, again when it is. Purchase first
 * subscribes to the success event and then starts the sale through the store or onPurchase. When
 * the event names this entry's bundle, the subscription is dropped and the contents fly to their
 * counters.
 */
#include "game/ui/ShopEntryView.h"

#include <algorithm>

#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/level/GameManager.h"
#include "game/presentation/FlyingGroupController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/progress/GameDataManager.h"
#include "game/store/IAPManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

// The fraction is cut off after clamping: 10 gems give 2, raised to 4; 50 give 10; 200 give 40,
// lowered to 20.
int GemFlightPictures(int gems) { return static_cast<int>(std::clamp(gems * 0.2f, 4.0f, 20.0f)); }
// For example, 1000 coins give 16.67 and so 16 pictures, while 60 coins are raised to 4.
int CoinFlightPictures(int coins) { return static_cast<int>(std::clamp(coins / 60.0f, 4.0f, 20.0f)); }

void FlyBundleContents(FlyingGroupController& flight, const IAPBundle& bundle, bool all) {
  FlyingStuffController& targets = FlyingStuffController::Instance();
  auto fly = [&](FlyingObjectType kind, int amount, int pictures, Ref<Node>& target, float spacing) {
    // Contents the bundle lacks, and counters that are not on screen to receive them, are skipped
    // without affecting the other flights.
    if (amount <= 0 || !target) return;
    // No arrival callback is passed, because the amount is already in the balance and crediting it
    // here would count it twice.
    flight.ActivateFlight(kind, amount, pictures, *target, nullptr, spacing);
  };
  fly(FlyingObjectType::Gem, bundle.gemsAmount, GemFlightPictures(bundle.gemsAmount), targets.gemDefaultTarget, 0.02f);
  fly(FlyingObjectType::Coin, bundle.coinsAmount, CoinFlightPictures(bundle.coinsAmount), targets.pawCoinDefaultTarget,
      0.02f);
  if (!all) return;
  // From here on there is one picture per unit with no upper limit, unlike gems and coins: a value
  // of 30 sends 30 pictures.
  fly(FlyingObjectType::InfiniteLives, bundle.infiniteLivesTime, bundle.infiniteLivesTime, targets.livesDefaultTarget,
      0.1f);
  for (const PowerUpPack& pack : bundle.powerUps)
    fly(FlyingObjectType::PowerupPatience, pack.amount, pack.amount, targets.powerupsDefaultTarget, 0.1f);
  for (const BoosterPack& pack : bundle.boosters) {
    // Any type other than the two tested is treated as the double-up booster, so a new booster
    // type needs its own branch here and in ShopBundleView::Setup.
    const FlyingObjectType kind = pack.boosterType == BoosterType::CHARGE_UP           ? FlyingObjectType::BoosterChargeUp
                                  : pack.boosterType == BoosterType::SPEED_UP_SERVICES ? FlyingObjectType::BoosterSpeedUps
                                                                                       : FlyingObjectType::BoosterDoubleUp;
    fly(kind, pack.amount, pack.amount, targets.boostersDefaultTarget, 0.1f);
  }
}

std::string IAPPriceTextView::MoneyLabel(const IAPBundle& bundle) {
  IAPManager& store = IAPManager::Instance();
  if (store.IsProductInitialized(bundle.shopId)) return store.GetProductLocalizedPrice(bundle.shopId);
  return "$" + Locale::Current().FormatGeneral(bundle.bundlePrice.price);
}

void IAPPriceTextView::Setup(const IAPBundle& bundle) {
  const bool money = bundle.bundlePrice.currencyType == CurrencyType::RealCurrency;
  // The two containers are switched as a pair, so a label reused for another bundle does not show
  // both kinds of price.
  if (realMoneyContainer) realMoneyContainer->SetActive(money);
  if (inGamePriceContainer) inGamePriceContainer->SetActive(!money);
  if (money) {
    if (realMoneyText) realMoneyText->text = MoneyLabel(bundle);
    return;
  }
  if (inGamePriceText) inGamePriceText->text = Locale::Current().FormatGeneral(bundle.bundlePrice.price);
  // The first icon matching the currency is used; if none matches, the picture stays as it was.
  for (const CurrencyIconEntity& entity : currencyIcons)
    if (entity.currencyType == bundle.bundlePrice.currencyType) {
      if (inGameIcon) inGameIcon->picture = entity.icon;
      break;
    }
}

// Runs on every enabling, so each subclass's Setup must cope with being called repeatedly.
void ShopEntryView::OnEnable() {
  if (const IAPBundle* bundle = GameDataManager::Instance().gameData.GetIAPBundle(shopId))
    Setup(*bundle);
  else
    Log::Warning("Shop: no bundle \"" + shopId + "\" for this entry");
}

void ShopEntryView::SetupPricing() {
  // Dropped first because this runs as the store's ready handler and is needed only once. The
  // bundle is then looked up again by shopId, as no pointer to it was kept.
  pricingSubscription_.Reset();
  const IAPBundle* bundle = GameDataManager::Instance().gameData.GetIAPBundle(shopId);
  if (bundle && priceTextView) priceTextView->Setup(*bundle);
}

void ShopEntryView::SetupPricingWhenReady(const IAPBundle& bundle) {
  if (priceTextView) priceTextView->Setup(bundle);  // the fallback label at once
  if (IAPManager::Instance().Initialized()) {
    // Once the store is up, a money product it does not know will keep its reference price, so
    // that is logged. Prices in coins or gems do not depend on the store.
    if (bundle.bundlePrice.currencyType == CurrencyType::RealCurrency &&
        !IAPManager::Instance().IsProductInitialized(bundle.shopId))
      Log::Error("Shop: the store does not know the product " + bundle.shopId + "; its price stays the reference");
    return;
  }
  // Subscribing comes before InitShop, so the event is not missed even if the store becomes ready
  // during that call. The test prevents a second subscription when the entry is enabled again
  // while waiting.
  if (!pricingSubscription_) pricingSubscription_ = IAPManager::Instance().onInitialized.Subscribe([this] { SetupPricing(); });
  GameManager::Instance().InitShop();
}

// The subclasses call this after subscribing for the flight. An unknown shopId ends here without
// starting a sale.
void ShopEntryView::Purchase() {
  const IAPBundle* bundle = GameDataManager::Instance().gameData.GetIAPBundle(shopId);
  if (!bundle) return;
  if (bundle->bundlePrice.currencyType == CurrencyType::RealCurrency)
    IAPManager::Instance().BuyThisProduct(shopId);
  else
    onPurchase(shopId);
}

void ShopEntryView::AnimateFlight(const IAPBundle& bought) {
  // The success event reaches every subscribed entry, so each one compares the shopId before
  // reacting.
  if (bought.shopId != shopId) return;  // another entry's purchase: stay subscribed
  // Ends the subscription after one match, so a later purchase flies only if Purchase subscribes
  // again.
  flightSubscription_.Reset();
  if (flight) FlyBundleContents(*flight, bought, FliesEverything());
}

const std::vector<ShopBundleItemView::Entity>& ShopBundleItemView::Entities() { return ShopContent::Current().itemPatterns; }

void ShopBundleItemView::Setup(ShopBundleItem item, int count) {
  GetNode().SetActive(true);
  const Entity& entity = ShopContent::Current().PatternOf(item);
  if (counterText) counterText->text = ReplaceCount(entity.counterTextPattern, count);
  if (icon) icon->picture = entity.itemIcon;
}

// Fills the rows in order, each from its first slot. With rows of 2 and 3 slots, the third item
// opens the second row and takes its slot 0. An item that finds every row full is not shown.
void ShopBundleView::AddItem(ShopBundleItem item, int count) {
  for (BundleRow& row : rows) {
    if (row.filled >= static_cast<int>(row.items.size())) continue;
    if (row.container) row.container->SetActive(true);
    row.items[static_cast<size_t>(row.filled)]->Setup(item, count);
    ++row.filled;
    return;
  }
}

void ShopBundleView::Setup(const IAPBundle& bundle) {
  // Items are only ever appended, so a second pass on re-enabling would list the contents twice. A
  // pending price update does not need one, as it arrives through its own subscription.
  if (initialized) return;
  SetupPricingWhenReady(bundle);
  if (titleText) titleText->text = bundle.bundleName;
  // The order of these calls decides the order on the card, and parts with no amount take up no
  // slot.
  if (bundle.gemsAmount > 0) AddItem(ShopBundleItem::Gem, bundle.gemsAmount);
  if (bundle.coinsAmount > 0) AddItem(ShopBundleItem::Coin, bundle.coinsAmount);
  for (const PowerUpPack& pack : bundle.powerUps) AddItem(ShopBundleItem::PowerupRestorePatience, pack.amount);
  for (const BoosterPack& pack : bundle.boosters) {
    const ShopBundleItem item = pack.boosterType == BoosterType::CHARGE_UP           ? ShopBundleItem::BoosterChargeUp
                                : pack.boosterType == BoosterType::SPEED_UP_SERVICES ? ShopBundleItem::BoosterSpeedUpServices
                                                                                     : ShopBundleItem::BoosterDoubleUpEarnings;
    AddItem(item, pack.amount);
  }
  if (bundle.infiniteLivesTime > 0) AddItem(ShopBundleItem::InfiniteLives, bundle.infiniteLivesTime);
  initialized = true;
}

void ShopBundleView::Purchase() {
  // Subscribed before the sale starts, in case success is reported during the call. If an earlier
  // attempt did not go through, its subscription is still active and is reused, so one purchase
  // cannot fly twice.
  if (!flightSubscription_)
    flightSubscription_ =
        GameManager::Instance().onPurchaseSuccessful.Subscribe([this](const IAPBundle& b) { AnimateFlight(b); });
  ShopEntryView::Purchase();
}

// Has no run-once guard, unlike the bundle card: it only overwrites the price and count, so
// repeating it is harmless.
void ShopItemView::Setup(const IAPBundle& bundle) {
  SetupPricingWhenReady(bundle);
  // A tile shows a single number, with gems taking precedence over coins; a bundle with neither
  // shows 0.
  const int count = bundle.gemsAmount > 0 ? bundle.gemsAmount : bundle.coinsAmount > 0 ? bundle.coinsAmount : 0;
  if (countText) countText->text = std::to_string(count);
}

void ShopItemView::Purchase() {
  if (!flightSubscription_)
    flightSubscription_ =
        GameManager::Instance().onPurchaseSuccessful.Subscribe([this](const IAPBundle& b) { AnimateFlight(b); });
  ShopEntryView::Purchase();
}

}  // namespace pawlish
