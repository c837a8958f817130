#pragma once
#include <functional>

#include "engine/scene/Geometry.h"

namespace pawlish {

// What the assistant's animated figure does for the walk and the hands.  The assistant's
// appearance view (a component in the assistant's subtree) implements it.
class AssistantFigure {
 public:
  enum class AssistantStates { IDLE = 0, RUNNING = 1, EMOTION = 2 };

  virtual ~AssistantFigure() = default;

  virtual void Setup() = 0;
  virtual AssistantStates CurrentState() const = 0;
  // Arm poses for what each hand carries; an emotion goes on undisturbed.
  virtual void UpdateHandsStatus(bool leftHandBusy, bool rightHandBusy) = 0;
  virtual void Run() = 0;
  virtual void Idle(bool forceUpdate) = 0;
  // Animation speed; while the game is paused it waits for the resume.
  virtual void SetSpeed(float speedPercentage) = 0;
  // Faces right for a positive x, left otherwise.
  virtual void TurnInDirection(Vec2 direction) = 0;
  virtual void SetSortingOrder(int sortingOrder) = 0;
  // One-shot emotions; `actionAfter` runs once when the animation ends.
  virtual void Win(std::function<void()> actionAfter) = 0;
  virtual void Lose(std::function<void()> actionAfter) = 0;
};

}  // namespace pawlish
