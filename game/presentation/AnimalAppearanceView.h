#pragma once
#include <string>
#include <vector>

#include "game/floor/AnimalFigure.h"
#include "game/presentation/AnimalServiceLook.h"
#include "game/presentation/AnimatedAppearanceView.h"
#include "game/presentation/AppearanceData.h"

namespace pawlish {

// A pet's figure in the salon: an idle that now and then breaks into another one, the services
// it received as attachments, its shadow, and a freeze for the order bubble.
class AnimalAppearanceView : public AnimatedAppearanceView, public AnimalFigure {
 public:
  static constexpr float IDLE_MISC_CHANCE = 0.35f;

  // The game's record of that kind of pet; None shows nothing.
  void Setup(AnimalType animalType) override;
  void Setup(const AnimalAppearanceData& appearanceData);

  void ServicesApplied(const std::vector<ServiceType>& appliedServices) override;
  void ClearServices();
  // Shadow n, body n + 1, bath bubbles n + 2: one figure, so it takes the body's order.
  void SetSortingOrder(int sortingOrder) override { AnimatedAppearanceView::SetSortingOrder(sortingOrder + 1); }
  void SetSortingLayer(const std::string& layerName) override { sortingLayer = layerName; }
  void StopAnimations() override;
  void ResumeAnimations() { SetTimeScale(1.0f); }
  void SetTimeScale(float timeScale) override;
  void CycleIdleAnimations() override;
  void ShowShadow() override;
  void HideShadow() override;

  const AnimalAppearanceData* appearance = nullptr;
  std::string sortingLayer;
  AnimalServiceLook look;

 private:
  void OnIdleIterationEnd();
  void OnDifferentIterationEnd();

  Subscription idleSub_;
  size_t servicesSeen_ = 0;  // how many services the figure has answered
};

}  // namespace pawlish
