#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// The time-limited starter offer; the store issue fills in its contents and purchase.
class StarterPackPopup : public AnimatedPopup {
 public:
  // Once shown, the arrival checks leave it out for the rest of this run (the screen manager
  // makes one popup per game).
  bool shownAtThisSession = false;

  void Awake() override;
  void Show() override;
  void Decline();

  Callback<const std::string&> onPurchase;
  Callback<> onDecline;
};

}  // namespace pawlish
