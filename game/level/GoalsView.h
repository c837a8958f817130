/*
 * Holds the main goal's type, target and count for display; a new Setup overwrites them and resets
 * the completed state.
 */
#pragma once
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/level/LevelGoal.h"

namespace pawlish {

// The main goal's progress on the HUD.
class GoalsView : public Component {
 public:
  void Setup(const LevelGoal& mainGoal) {
    goalType = mainGoal.eventType;
    maxValue = mainGoal.targetValue;
    shownValue = mainGoal.currentValue;
    showingCompleted = false;
  }

  LevelEventType goalType = LevelEventType::SERVE_CLIENTS;
  int maxValue = 0;
  int shownValue = 0;
  bool showingCompleted = false;
};

}  // namespace pawlish
