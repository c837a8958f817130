#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace pawlish {

// The level clock on the HUD: the time left and the part of the clock still to run.
class LevelTimerView : public Component {
 public:
  void Display(bool value) { GetNode().SetActive(value); }
  void SetTime(float timeLeftSeconds, float progressLeft) {
    timeLeft = timeLeftSeconds;
    progress = progressLeft;
  }

  float timeLeft = 0.0f;
  float progress = 1.0f;
};

}  // namespace pawlish
