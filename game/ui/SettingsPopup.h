#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// Sound, music and the legal links; its own screen fills this page.
class SettingsPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void OnCloseClick();

};

}  // namespace pawlish
