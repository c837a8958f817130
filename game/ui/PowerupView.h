#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Text.h"

namespace pawlish {

// The patience power-up button on the HUD with the player's count.
class PowerupView : public Component {
 public:
  void OnEnable() override { UpdatePowerupCount(); }
  // "+" when the player has none, else the count.
  void UpdatePowerupCount();
  // The button: the level uses the power-up (or asks for the purchase), then the tutorial hears.
  void ActivatePowerup() {
    onPowerupClick();
    onPowerUpUsed();
  }

  Callback<> onPowerupClick;
  Callback<> onPowerUpUsed;
  std::string powerupCounterText;
  Ref<Text> counterLabel;
};

}  // namespace pawlish
