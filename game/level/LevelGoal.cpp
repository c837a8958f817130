/*
 * Adds matching level events to a goal and notifies listeners of each change.
 */
#include "game/level/LevelGoal.h"

#include <string>

#include "engine/core/Log.h"

namespace pawlish {

void LevelGoal::UpdateState(LevelEventType type, int value) {
  if (type != eventType) return;
  currentValue += value;
  onGameGoalUpdate(*this);
  // Events past the target still count, but the flag keeps completion from being raised again.
  if (Executed() && !completed) {
    completed = true;
    onGameGoalComplete();
  }
  Log::Info(std::string("Level goal update: ") + ToString(eventType) + ": " + std::to_string(currentValue) + " from " +
            std::to_string(targetValue) + "  Status: " + (Executed() ? "True" : "False"));
}

}  // namespace pawlish
