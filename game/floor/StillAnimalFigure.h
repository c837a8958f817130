#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/floor/AnimalFigure.h"

namespace pawlish {

// A pet drawn as a still picture, with its bath bubbles, hat and scarf as pictures on top, until
// the skeletal figure takes its place.  It keeps the body, shadow and extras in draw order.
class StillAnimalFigure : public Component, public AnimalFigure {
 public:
  void Setup(AnimalType animalType) override;
  void ServicesApplied(const std::vector<ServiceType>& appliedServices) override;
  void SetSortingOrder(int sortingOrder) override;
  void SetSortingLayer(const std::string& layerName) override { sortingLayer = layerName; }
  void StopAnimations() override { animating = false; }
  void SetTimeScale(float timeScale) override { animating = timeScale > 0.0f; }
  void CycleIdleAnimations() override { animating = true; }
  void ShowShadow() override;
  void HideShadow() override;

  Ref<Sprite> body;
  Ref<Node> shadow;
  Ref<Sprite> bubbles;
  Ref<Sprite> hat;    // picture follows the grooming-style level
  Ref<Sprite> scarf;
  std::string sortingLayer;
  bool animating = true;

 private:
  void Order(const Ref<Sprite>& sprite, int offset);
  int sortingOrder_ = 10;
};

}  // namespace pawlish
