#pragma once
#include <string>

namespace pawlish {

// The game's business events, sent through the Analytics service installed in the current Game.
// Without one (an offline build) the events are dropped.
class CustomEventsController {
 public:
  // "Progress" with "Level" (1-based number) and "Status" "win" or "lose".
  static void LevelProgress(int level, bool win);
  // "RV_finish" with "Placement": a rewarded advert was watched to the end.
  static void RewardedAdFinish(const std::string& placement);
};

}  // namespace pawlish
