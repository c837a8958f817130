#pragma once
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// What each booster does.
class BoostersInfoPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void OnCloseClick();
};

}  // namespace pawlish
