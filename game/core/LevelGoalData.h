#pragma once
#include "game/core/Enums.h"

namespace pawlish {

// An authored goal: the event it counts and the count at which it is reached.
struct LevelGoalData {
  LevelEventType eventType = LevelEventType::SERVE_CLIENTS;
  int targetValue = 0;

  template <class V>
  void Fields(V& v) {
    v("eventType", eventType);
    v("targetValue", targetValue);
  }
};

}  // namespace pawlish
