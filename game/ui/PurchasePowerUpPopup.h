#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

class Text;

// Offered in a level when the patience power-up is used with none left; the game waits paused.
class PurchasePowerUpPopup : public AnimatedPopup {
 public:
  PurchasePowerUpPopup() {
    currencyCounterActive = true;
    showPlusButtons = true;
    showSoftCurrency = false;
  }
  void Awake() override;
  void Show() override;
  void Purchase();
  void OnCloseClick();

  Callback<PowerUpType> onPurchasePowerUp;
  Ref<Text> priceText;
  Ref<Text> boosterPurchaseCountText;
};

}  // namespace pawlish
