#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Button;
class FlyingGroupController;
class Node;
class Text;

// One salon on the map: its level count and, on the current one, the idle income to collect or
// the time until it is ready.
class LocationCardView : public Component {
 public:
  static constexpr int ADDITIONAL_COINS_AMOUNT = 5;
  static constexpr float FLY_ANIMATION_TIME = 0.75f;
  static constexpr float SCALE_ANIMATION_TIME = 0.05f;

  void OnEnable() override;
  void Update(float dt) override;
  void Collect();
  void SkipWaitingTime();
  Node* ReceivePaymentButtonTransform() const;

  Ref<Text> levelCounterText;
  Ref<Button> receivePaymentButton;
  Ref<Text> paymentText;
  Ref<Node> timeLabel;
  Ref<Text> timeText;
  bool currentLocation = false;
  Ref<Node> flyStartPosition;  // the coins leave from it, and it pops as each one goes
  Callback<> onCollected;

 private:
  Ref<FlyingGroupController> coinFlight_;
};

}  // namespace pawlish
