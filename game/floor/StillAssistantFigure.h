#pragma once
#include <functional>

#include "engine/anim/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/floor/AssistantFigure.h"

namespace pawlish {

// The assistant drawn as one still picture until the skeletal figure takes its place: it faces
// the way it walks, keeps the draw order of the walk, and holds an emotion for a fixed time.
class StillAssistantFigure : public Component, public AssistantFigure {
 public:
  static constexpr float EMOTION_SECONDS = 1.0f;

  void OnDestroy() override;

  void Setup() override { Idle(true); }
  AssistantStates CurrentState() const override { return state; }
  void UpdateHandsStatus(bool /*leftHandBusy*/, bool /*rightHandBusy*/) override {}
  void Run() override { state = AssistantStates::RUNNING; }
  void Idle(bool forceUpdate) override;
  void SetSpeed(float /*speedPercentage*/) override {}
  void TurnInDirection(Vec2 direction) override;
  void SetSortingOrder(int sortingOrder) override;
  void Win(std::function<void()> actionAfter) override { Emotion(std::move(actionAfter)); }
  void Lose(std::function<void()> actionAfter) override { Emotion(std::move(actionAfter)); }

  Ref<Sprite> picture;
  AssistantStates state = AssistantStates::IDLE;

 private:
  void Emotion(std::function<void()> actionAfter);

  RoutineHandle emotionTimer_ = 0;
};

}  // namespace pawlish
