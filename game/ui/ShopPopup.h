#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class ShopBundleView;
class ShopItemView;

// The shop: bundle cards on the left, gem and coin tiles on the right.  Money bundles are sold
// by the store; coin and gem bundles go to the screen manager through onPurchase.
class ShopPopup : public AnimatedPopup {
 public:
  // The entries, by the shopId each is bound to.
  static const std::vector<std::string>& BundleIds();
  static const std::vector<std::string>& ItemIds();

  ShopPopup() {
    currencyCounterActive = true;
    showPlusButtons = false;
  }
  void Awake() override;
  void OnCloseClick();
  void Purchase(const std::string& shopId);
  // The entry's own purchase, as its button does it; false for an id the shop does not list.
  bool PurchaseEntry(const std::string& shopId);

  Callback<const std::string&> onPurchase;
  std::vector<Ref<ShopBundleView>> shopBundleViews;
  std::vector<Ref<ShopItemView>> shopItemViews;
};

}  // namespace pawlish
