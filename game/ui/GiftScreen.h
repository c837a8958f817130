#pragma once
#include "game/progress/GameDataRecords.h"
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// The level-progress gift; its own issue adds the box opening and the flying contents.
class GiftScreen : public AnimatedPopup {
 public:
  GiftScreen() { currencyCounterActive = true; }
  void Awake() override;
  void Populate(const Gift& gift) { currentGift = gift; }
  // Accepts the gift and closes.
  void Collect();
  // Back to the main screen with its checks once the screen has gone.
  void Close() override;

  Gift currentGift;
};

}  // namespace pawlish
