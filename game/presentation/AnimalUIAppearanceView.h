#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/floor/AnimalFigure.h"
#include "game/presentation/AnimalServiceLook.h"
#include "game/presentation/AppearanceData.h"

namespace pawlish {

class SkeletonAnimation;

// The still pet of a hands display: the kind's skeleton with its services, frozen on the first
// idle pose.
class AnimalUIAppearanceView : public Component, public AnimalFigure {
 public:
  void Setup(AnimalType animalType) override;
  void Setup(const AnimalAppearanceData& appearanceData, const std::vector<ServiceType>& appliedServices);

  void ServicesApplied(const std::vector<ServiceType>& appliedServices) override;
  void SetSortingOrder(int sortingOrder) override;
  void SetSortingLayer(const std::string&) override {}
  void StopAnimations() override;
  void SetTimeScale(float timeScale) override;
  void CycleIdleAnimations() override;
  void ShowShadow() override {}
  void HideShadow() override {}

  Ref<SkeletonAnimation> skeleton;
  const AnimalAppearanceData* appearanceData = nullptr;
  AnimalServiceLook look;
};

}  // namespace pawlish
