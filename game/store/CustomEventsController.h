#pragma once
#include <string>

#include "engine/services/PurchaseService.h"

namespace pawlish {

// The game's business events, sent through the Analytics service installed in the current Game.
// Without one (an offline build) the events are dropped.
class CustomEventsController {
 public:
  // "Progress" with "Level" (1-based number) and "Status" "win" or "lose".
  static void LevelProgress(int level, bool win);
  // "af_purchase" for a completed store purchase, then "Unique_PU" for the first one of the
  // install (marked by the preference key "purchase").
  static void ProductPurchased(const StoreProduct& product, const std::string& transactionId);
  // "RV_finish" with "Placement": a rewarded advert was watched to the end.
  static void RewardedAdFinish(const std::string& placement);
};

}  // namespace pawlish
