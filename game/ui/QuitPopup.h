#pragma once
#include "engine/core/Callback.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// "Quit the level?"  The infinite-lives instance says no life is lost.
class QuitPopup : public AnimatedPopup {
 public:
  void Awake() override;
  void Show() override;
  void Confirm();
  void Cancel();

  Callback<> onConfirm;
  Callback<> onCancel;
  bool infiniteLives = false;
};

}  // namespace pawlish
