#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

// Occasional pet noises while a level runs; the level starts and ends them.
class AnimalSoundController : public Component {
 public:
  void StartPlaying() { levelStarted = true; }
  void EndPlaying() { levelStarted = false; }

  bool levelStarted = false;
};

}  // namespace pawlish
