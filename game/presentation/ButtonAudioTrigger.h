#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Gives the button on its node a click sound, played through the game's sound service.
class ButtonAudioTrigger : public Component {
 public:
  void Awake() override;

 private:
  Subscription click_;
};

}  // namespace pawlish
