#pragma once
#include "engine/core/Callback.h"

namespace pawlish {

// Runs the game's levels.  For now it holds the global pause: while Pause() is true the level
// clock, the reception clock, visitor walking, every timer and every pausable delayed call
// stand still.
class GameManager {
 public:
  static bool Pause() { return pause; }
  // Stores the value and raises onPauseChanged on every write, also when nothing changes.
  static void SetPause(bool value);

  static Callback<bool> onPauseChanged;

 private:
  static bool pause;
};

}  // namespace pawlish
