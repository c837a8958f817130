#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/PackContentView.h"

namespace pawlish {

// The offer after a run of won levels: its contents and a buy button with the price.
class WinnerPackPopup : public AnimatedPopup {
 public:
  std::string shopId = "winner_pack";
  std::string buyTextPattern = "<N>\nBuy now";

  void Awake() override;
  void Show() override;
  void Purchase();
  void Decline();

  Callback<const std::string&> onPurchase;
  Callback<> onDecline;
  PackContentView content;

 private:
  void SetupPricing();
  Subscription pricingSubscription_;
};

}  // namespace pawlish
