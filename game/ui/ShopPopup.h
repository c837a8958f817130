#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// Coin and gem bundles; the store issue fills this page.
class ShopPopup : public AnimatedPopup {
 public:
  ShopPopup() {
    currencyCounterActive = true;
    showPlusButtons = false;
  }
  void Awake() override;
  void OnCloseClick();

  Callback<const std::string&> onPurchase;
};

}  // namespace pawlish
