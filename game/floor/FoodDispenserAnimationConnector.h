#pragma once
#include "engine/scene/Ref.h"
#include "game/floor/AnimationConnector.h"
#include "game/floor/FoodDispenserView.h"

namespace pawlish {

// On the dispenser's handle: its animation starts the working phase.
class FoodDispenserAnimationConnector : public AnimationConnector {
 public:
  FoodDispenserAnimationConnector() { Bind("StartWorkingPhase", [this] { StartWorkingPhase(); }); }
  void StartWorkingPhase() {
    if (view) view->StartWorkingPhase();
  }

  Ref<FoodDispenserView> view;
};

}  // namespace pawlish
