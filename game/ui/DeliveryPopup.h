#pragma once
#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// Hands over the upgrades that are ready; its own issue adds the box and the pictures.
class DeliveryPopup : public AnimatedPopup {
 public:
  void Awake() override;
  // Completes every ready upgrade, then closes.
  void Ok();

  Node* OkButtonTransform() { return GetNode().Find("Panel/Ok"); }

  Callback<> onOk;
  // The box is received (the upgrades are handed over); its animation has finished.
  Callback<> onReceived, onDeliveryAnimationFinished;
};

}  // namespace pawlish
