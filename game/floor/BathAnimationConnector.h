#pragma once
#include "engine/scene/Ref.h"
#include "game/floor/AnimationConnector.h"
#include "game/floor/BathServiceView.h"

namespace pawlish {

// On the tub: its animation starts the water and calls each next glint.
class BathAnimationConnector : public AnimationConnector {
 public:
  BathAnimationConnector() {
    Bind("StartWaterAnimation", [this] { StartWaterAnimation(); });
    Bind("NextBlick", [this] { NextBlick(); });
  }
  void StartWaterAnimation() {
    if (bathServiceView) bathServiceView->StartWaterAnimation();
  }
  void NextBlick() {
    if (bathServiceView) bathServiceView->NextBlick();
  }

  Ref<BathServiceView> bathServiceView;
};

}  // namespace pawlish
