#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// The station upgrades; its own screen fills this page.
class UpgradesPopup : public AnimatedPopup {
 public:
  UpgradesPopup() {
    currencyCounterActive = true;
    showPlusButtons = false;
  }
  void Awake() override;
  void OnCloseClick();

  Callback<> onOpenShop;
};

}  // namespace pawlish
