#pragma once
#include <functional>
#include <string>

#include "game/floor/AssistantFigure.h"
#include "game/presentation/AnimatedAppearanceView.h"
#include "game/presentation/AppearanceData.h"
#include "game/presentation/EmotionChain.h"

namespace pawlish {

// The assistant's figure: arm poses for what the hands carry, runs and idles, and the win and
// lose emotions whose end lets the level go on.
class AssistantAppearanceView : public AnimatedAppearanceView, public AssistantFigure {
 public:
  const std::string simpleRun = "Run";
  const std::string leftHandIdle = "LeftHandIdle";
  const std::string leftHandRun = "LeftHandRun";
  const std::string rightHandIdle = "RightHandIdle";
  const std::string rightHandRun = "RightHandRun";
  const std::string bothHandIdle = "BothHandIdle";
  const std::string bothHandRun = "BothHandRun";

  // The game's assistant record.
  void Setup() override;
  void Setup(const AssistantAppearanceData& appearanceData);

  AssistantStates CurrentState() const override { return currentState; }
  void UpdateHandsStatus(bool leftHandBusy, bool rightHandBusy) override;
  void Run() override;
  void Idle(bool forceUpdate) override;
  void SetSpeed(float speedPercentage) override;
  void TurnInDirection(Vec2 direction) override;
  void SetSortingOrder(int sortingOrder) override { AnimatedAppearanceView::SetSortingOrder(sortingOrder); }
  void Win(std::function<void()> actionAfter) override;
  void Lose(std::function<void()> actionAfter) override;

  // The current direction: the view's own scale.
  Vec2 Direction() const;

  const AssistantAppearanceData* appearance = nullptr;
  bool leftHandBusy = false;
  bool rightHandBusy = false;
  AssistantStates currentState = AssistantStates::IDLE;

 private:
  void Emotion(const std::vector<std::string>& emotionAnimations, std::function<void()> actionAfter);

  EmotionChain emotion_;
};

}  // namespace pawlish
