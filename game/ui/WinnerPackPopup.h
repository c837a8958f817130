#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// The offer after a run of won levels; the store issue fills in its contents and purchase.
class WinnerPackPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Show() override;
  void Decline();

  Callback<const std::string&> onPurchase;
  Callback<> onDecline;
};

}  // namespace pawlish
