#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

// What a pet's animated figure does for the floor.  The pet's appearance view (a component in the
// pet's own subtree) implements it; a pet without one simply shows nothing.
class AnimalFigure {
 public:
  virtual ~AnimalFigure() = default;

  // Loads the skeleton of that kind of pet and starts its idle.
  virtual void Setup(AnimalType animalType) = 0;
  // Bath bubbles, hat and scarf for the services received so far.
  virtual void ServicesApplied(const std::vector<ServiceType>& appliedServices) = 0;
  virtual void SetSortingOrder(int sortingOrder) = 0;
  virtual void SetSortingLayer(const std::string& layerName) = 0;
  // Frozen on the first idle pose.
  virtual void StopAnimations() = 0;
  virtual void SetTimeScale(float timeScale) = 0;
  virtual void CycleIdleAnimations() = 0;
  virtual void ShowShadow() = 0;
  virtual void HideShadow() = 0;
};

}  // namespace pawlish
