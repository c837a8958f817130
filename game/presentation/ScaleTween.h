#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// A pulse: now and then the node swells to maxScale and back.
class ScaleTween : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  float defaultScale = 1;
  float maxScale = 1;
  float duration = 0.4f;
  float minDelay = 0.2f;
  float maxDelay = 0.5f;
  int pulses = 0;

 private:
  void Pulse();
};

}  // namespace pawlish
