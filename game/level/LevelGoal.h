#pragma once
#include "engine/core/Callback.h"
#include "game/core/Enums.h"
#include "game/core/LevelGoalData.h"

namespace pawlish {

// Progress of one goal of the level being played, made from its authored entry at setup.
class LevelGoal {
 public:
  explicit LevelGoal(const LevelGoalData& data) : eventType(data.eventType), targetValue(data.targetValue) {}

  // Counts `value` when the event is this goal's and logs the new state; other events are ignored.
  void UpdateState(LevelEventType type, int value);
  bool Executed() const { return currentValue >= targetValue; }

  LevelEventType eventType;
  int targetValue;
  int currentValue = 0;
  bool completed = false;  // the completion notification has been raised
  Callback<LevelGoal&> onGameGoalUpdate;
  Callback<> onGameGoalComplete;
};

}  // namespace pawlish
