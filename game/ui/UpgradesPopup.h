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
  // The grooming table's upgrade button, and its press (the lessons point at it).
  Ref<Node> groomingTableUpgradeButton;
  Callback<> onGroomingTableUpgrade;
};

}  // namespace pawlish
