#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/floor/AnimalFigure.h"

namespace pawlish {

// A pet that never moves, drawn from its still picture with the services' extras laid on at the
// picture's anchors (bath foam, the hat, the bandana at the grooming style's level): the order
// bubble's pet, where a posed skeleton would cost a frame's worth of triangles for a still.
class StillAnimalFigure : public Component, public AnimalFigure {
 public:
  static StillAnimalFigure& Add(Node& parent);

  void Setup(AnimalType animalType) override;
  void ServicesApplied(const std::vector<ServiceType>& appliedServices) override;
  void SetSortingOrder(int sortingOrder) override { GetNode().SetDrawOrder(sortingOrder); }
  void SetSortingLayer(const std::string&) override {}
  void StopAnimations() override {}
  void SetTimeScale(float) override {}
  void CycleIdleAnimations() override {}
  void ShowShadow() override {}
  void HideShadow() override {}

  // The picture of a pet kind, its bottom centre on the figure's origin.
  static std::string Picture(AnimalType animalType);

  Ref<Sprite> body, bubbles, scarf, scarfShadow, hat;

 private:
  AnimalType animalType_ = AnimalType::CAT1;
};

}  // namespace pawlish
