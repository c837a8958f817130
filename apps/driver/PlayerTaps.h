#pragma once
#include "game/core/Enums.h"

namespace pawlish {

class MainScene;
class ReceptionCounterNode;

// The touches a player makes in a level, as the driver's commands and the autoplayer make them.
// A touch without a target (no such station, counter or hand) throws CommandError; a touch the
// touch blocker swallows returns false and changes nothing.
class PlayerTaps {
 public:
  explicit PlayerTaps(MainScene& scene) : scene_(scene) {}

  // A station; reception counters are picked by their position.
  bool TapStation(InteractableTag tag, int counter = 0);
  // The visitor (or its order bubble) at a counter.
  bool TapVisitor(int counter);
  // The coin heap on a counter.
  bool TouchCoins(int counter);
  // The discard mark of a hand.
  bool Discard(int hand);
  // The patience power-up button.
  bool Powerup();

 private:
  ReceptionCounterNode& Counter(int counter) const;
  bool Blocked() const;

  MainScene& scene_;
};

}  // namespace pawlish
