#pragma once
#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// "Really miss the offer?"  No brings the pack back; yes goes to the main screen.
class DeclineStarterPackConfirmPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Yes();
  void No();

  Callback<> onNo;
};

}  // namespace pawlish
