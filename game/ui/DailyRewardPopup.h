#pragma once
#include "game/ui/AnimatedPopup.h"

namespace pawlish {

// Today's reward of the daily streak; its own issue adds the calendar of days.
class DailyRewardPopup : public AnimatedPopup {
 public:
  DailyRewardPopup() { currencyCounterActive = true; }
  void Awake() override;
  void Show() override;
  // Pays today's reward, moves the streak on and closes.
  void Collect();
};

}  // namespace pawlish
