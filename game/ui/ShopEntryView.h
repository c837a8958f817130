#pragma once
// The shop's entries: bundle cards (title, contents as icon-and-count items, price) and
// single-item tiles (a gem or coin count and a price), each bound to one bundle by its shopId.
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/progress/GameDataRecords.h"
#include "game/ui/ShopContent.h"
#include "game/ui/TextPattern.h"

namespace pawlish {

class FlyingGroupController;
class Image;
class Node;
class Text;

// How many pictures fly for a bought amount: gems × 0.2 and coins ÷ 60, each held in 4..20.
int GemFlightPictures(int gems);
int CoinFlightPictures(int coins);
// The bundle's contents flown to their counters: gems and coins, then (all = true) infinite
// lives, power-ups and boosters.  The grant has already credited everything.
void FlyBundleContents(FlyingGroupController& flight, const IAPBundle& bundle, bool all);

// A price label: the store's price for money, or an icon and a number for coins and gems.
class IAPPriceTextView : public Component {
 public:
  struct CurrencyIconEntity {
    CurrencyType currencyType;
    std::string icon;
  };
  void Setup(const IAPBundle& bundle);
  // "$" and the reference price until the store answers.
  static std::string MoneyLabel(const IAPBundle& bundle);

  Ref<Node> inGamePriceContainer;
  Ref<Image> inGameIcon;
  Ref<Text> inGamePriceText;
  Ref<Node> realMoneyContainer;
  Ref<Text> realMoneyText;
  std::vector<CurrencyIconEntity> currencyIcons;
};

class ShopEntryView : public Component {
 public:
  void OnEnable() override;
  virtual void Setup(const IAPBundle& bundle) = 0;
  // Money bundles go to the store; coin and gem bundles to the screen manager.
  virtual void Purchase();

  std::string shopId;
  Ref<IAPPriceTextView> priceTextView;
  Ref<FlyingGroupController> flight;
  Callback<const std::string&> onPurchase;

 protected:
  // Price now if the store is up, else when it is (and ask it to come up).
  void SetupPricingWhenReady(const IAPBundle& bundle);
  void SetupPricing();
  void AnimateFlight(const IAPBundle& bought);
  virtual bool FliesEverything() const = 0;

  Subscription pricingSubscription_;
  Subscription flightSubscription_;
};

class ShopBundleItemView : public Component {
 public:
  using Entity = ShopContent::ItemPattern;
  // The counter patterns and icons of every item kind, as the shop's content has them.
  static const std::vector<Entity>& Entities();
  void Setup(ShopBundleItem item, int count);

  Ref<Image> icon;
  Ref<Text> counterText;
};

class ShopBundleView : public ShopEntryView {
 public:
  struct BundleRow {
    Ref<Node> container;
    std::vector<Ref<ShopBundleItemView>> items;
    int filled = 0;
  };
  void Setup(const IAPBundle& bundle) override;
  void AddItem(ShopBundleItem item, int count);
  void Purchase() override;

  Ref<Text> titleText;
  std::vector<BundleRow> rows;
  bool initialized = false;

 protected:
  bool FliesEverything() const override { return true; }
};

class ShopItemView : public ShopEntryView {
 public:
  void Setup(const IAPBundle& bundle) override;
  void Purchase() override;
  Ref<Text> countText;

 protected:
  bool FliesEverything() const override { return false; }
};

}  // namespace pawlish
