#pragma once
// What the starter and winner pack popups share: a line per content kind, the prices and the buy
// button, and the fly-in of a bought pack.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/progress/GameDataRecords.h"

namespace pawlish {

class FlyingGroupController;
class Node;
class Text;

struct PackContentView {
  struct Item {
    ShopBundleItem kind;
    std::string counterTextPattern;
    Ref<Node> node;
    Ref<Text> counterText;
  };

  // Content lines in two columns, a price block and a buy button under them.
  void Build(Node& panel, bool crossedOutPrice, std::function<void()> onBuy);
  // Fills the lines with the bundle's amounts; kinds it does not hold are hidden.
  void Setup(const IAPBundle& bundle);

  // Buys pack `shopId`: one priced in coins or gems through `onPurchase` (the screens), one priced
  // in money through the store; once the store grants it, its contents fly in and `granted` runs.
  void Purchase(const std::string& shopId, Callback<const std::string&>& onPurchase, std::function<void()> granted);

  // The store's price text once it has answered, else "$" and the configured price.
  static std::string PackLocalizedPrice(const IAPBundle& bundle);
  // The price before the discount, in the same form: 4.99 at 0.8 off is 24.95.
  static std::string PackOriginalPrice(const IAPBundle& bundle, float discount);

  std::vector<Item> items;
  Ref<Text> oldPriceText;
  Ref<Text> priceText;
  Ref<Text> buyText;
  Ref<FlyingGroupController> flight;
  Subscription purchaseSubscription;
};

}  // namespace pawlish
