#pragma once
// The main screen's gem offer: a rewarded advert every few hours for a few gems, with the
// countdown to the next offer while it cools down.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class FlyingGroupController;
class Node;
class Text;

class RewardAdIconView : public Component {
 public:
  // Adds the timer and the flight to the icon's node; `label` is its availability caption.
  static RewardAdIconView& Attach(Node& icon, Text& label);

  void Update(float dt) override;
  void ViewRewardAd();

  Ref<Text> availabilityLabel;
  Ref<Text> timerText;
  Ref<FlyingGroupController> flight;

 private:
  void FlyGems();
};

}  // namespace pawlish
