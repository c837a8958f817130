#pragma once
#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// "Really miss the offer?"  No brings the pack back; yes goes to the main screen.  The starter and
// winner packs ask the same question, each with its own popup.
class DeclinePackConfirmPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Yes();
  void No();

  Callback<> onNo;
};

class DeclineStarterPackConfirmPopup final : public DeclinePackConfirmPopup {};
class DeclineWinnerPackConfirmPopup final : public DeclinePackConfirmPopup {};

}  // namespace pawlish
