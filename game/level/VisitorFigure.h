#pragma once
#include <functional>

#include "engine/scene/Geometry.h"
#include "game/core/Enums.h"

namespace pawlish {

// What a visitor's animated figure does for the reception.  The visitor's appearance view (a
// component in the visitor's subtree) implements it; without one the visitor shows its still
// picture and its emotions last VisitorController::EMOTION_SECONDS.
class VisitorFigure {
 public:
  virtual ~VisitorFigure() = default;

  virtual void Setup(VisitorType visitorType) = 0;
  // Walks with the pet in its arms once it has one.
  virtual void Walk() = 0;
  virtual void Idle(bool forceUpdate) = 0;
  virtual void TurnInDirection(Vec2 direction) = 0;
  virtual int SortingOrder() const = 0;
  virtual void SetSortingOrder(int sortingOrder) = 0;
  virtual void SetHasPet(bool hasPet) = 0;
  virtual void PartOfOrderReceived() = 0;
  // One-shot emotions; `actionAfter` runs once when the animation ends.
  virtual void Happy(std::function<void()> actionAfter) = 0;
  virtual void PissOff(std::function<void()> actionAfter) = 0;
};

}  // namespace pawlish
