#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/level/LevelGoal.h"

namespace pawlish {

class AdditionalGoalView;
class MainGoalView;

// The level's goals on the HUD: the main goal's progress with a checkmark once it is reached,
// and the markers of the limits.
class GoalsView : public Component {
 public:
  static constexpr float CHECKMARK_SCALE_SECONDS = 0.35f;
  static constexpr float CHECKMARK_ROCK_SECONDS = 0.15f;
  static constexpr int CHECKMARK_ROCK_LOOPS = 4;

  void Setup(const LevelGoal& mainGoal);
  // Only for the main goal's kind: shows `count`.
  void UpdateGoalsView(int count, LevelEventType type);
  // Only for the main goal's kind: shows what is shown plus `count`.
  void AddToGoalViewValue(int count, LevelEventType type);
  // Once per setup.
  void ShowCompleteCheckmark();

  void OnDestroy() override;

  Ref<MainGoalView> mainGoalView;
  Ref<Node> completeCheckmark;
  Ref<AdditionalGoalView> dropItemsGoal, annoyedClientGoal, clientLeftGoal;
  Ref<Node> dropItemsIcon, annoyedClientIcon, clientLeftIcon;
  // Degrees; the checkmark rocks from here to the opposite angle and settles upright.
  float checkmarkDefaultRotation = 20.f;

  // What Setup was given; `currentValue` is the progress counted when it was set up.
  LevelEventType goalType = LevelEventType::SERVE_CLIENTS;
  int maxValue = 0;
  int shownValue = 0;
  bool showingCompleted = false;

 private:
  // The level's own count of the goal, which may run ahead of the fly-ins.
  int RealProgress() const;
};

}  // namespace pawlish
