/*
 * Keeps the list of services a pet has received and forwards everything visible to the
 * AnimalFigure in its subtree. The figure is looked up on every call rather than stored, and
 * without one the display calls do nothing. The service checks read only the list, so they work
 * with or without a figure.
 */
#include "game/floor/Animal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace pawlish {

AnimalFigure* Animal::AppearanceView() const { return GetNode().GetComponentInChildren<AnimalFigure>(true); }

void Animal::SetAppearance() {
  if (auto* view = AppearanceView()) view->Setup(animalType);
}

void Animal::DisplayView() {
  if (auto* view = AppearanceView()) view->Setup(animalType);
}

void Animal::ApplyService(ServiceType serviceType) {
  appliedServices.push_back(serviceType);
  // The figure takes the whole list, so the new service has to be added first.
  if (auto* view = AppearanceView()) view->ServicesApplied(appliedServices);
  // Qualified because the member ToString hides the free function here.
  Log::Info(std::string(pawlish::ToString(serviceType)) + " applied to animal");
}

bool Animal::HasServiceApplied(ServiceType serviceType) const {
  return std::find(appliedServices.begin(), appliedServices.end(), serviceType) != appliedServices.end();
}

bool Animal::HasAllServicesApplied(const std::vector<ServiceType>& services) const {
  // Each requested service is looked up by itself, so one BATH received satisfies a request that
  // lists BATH twice.
  return std::all_of(services.begin(), services.end(), [this](ServiceType s) { return HasServiceApplied(s); });
}

std::string Animal::ToString() const {
  std::string text = "Animal: ";
  // Every name is followed by a space, so the text ends in one.
  for (ServiceType s : appliedServices) text += std::string(pawlish::ToString(s)) + " ";
  return text;
}

void Animal::SetSortingOrder(int sortingOrder) {
  if (auto* view = AppearanceView()) view->SetSortingOrder(sortingOrder);
}

void Animal::SetSortingLayer(const std::string& layerName) {
  if (auto* view = AppearanceView()) view->SetSortingLayer(layerName);
}

void Animal::PlayAnimations(bool value) {
  auto* view = AppearanceView();
  if (!view) return;
  if (!value) {
    view->StopAnimations();
    return;
  }
  // Playing also puts the time scale back to 1, whatever was set before.
  view->SetTimeScale(1.0f);
  view->CycleIdleAnimations();
}

void Animal::ShowShadow(bool value) {
  auto* view = AppearanceView();
  if (!view) return;
  if (value)
    view->ShowShadow();
  else
    view->HideShadow();
}

}  // namespace pawlish
