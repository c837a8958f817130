#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/PackContentView.h"

namespace pawlish {

// The time-limited starter offer: its contents, the price before and after the discount, the
// time left, and a store purchase that ends the offer for good.
class StarterPackPopup : public AnimatedPopup {
 public:
  // Once shown, the arrival checks leave it out for the rest of this run (the screen manager
  // makes one popup per game).
  bool shownAtThisSession = false;
  std::string shopId = "starter_pack";
  float discount = 0.8f;
  std::string timerTextPattern = "Expires in: <N>";
  std::string buyTextPattern = "<N> Buy now";

  void Awake() override;
  void Show() override;
  void Update(float dt) override;
  void Purchase();
  void Decline();

  Callback<const std::string&> onPurchase;
  Callback<> onDecline;
  PackContentView content;
  Ref<Text> timerText;

 private:
  void Setup();
  void SetupPricing();
  Subscription pricingSubscription_;
};

}  // namespace pawlish
