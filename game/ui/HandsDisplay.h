#pragma once
#include "engine/scene/Node.h"

namespace pawlish {

class InventoryController;

// The on-screen display of the hands: one round plate per hand at the bottom of the screen with
// what the hand holds and its discard mark.
class HandsDisplay {
 public:
  // Builds the plates under `canvas` (a UI node) and gives them to the hands; returns the left
  // hand's discard mark.
  static Node* Build(InventoryController& hands, Node& canvas);
};

}  // namespace pawlish
