#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/floor/AnimalFigure.h"
#include "game/floor/Carriable.h"

namespace pawlish {

// A pet.  It remembers the services it received, in order; every pet is made fresh by a spawner
// and destroyed when it leaves the floor, so the list only grows.
class Animal : public Carriable {
 public:
  Animal() : Carriable(CarriableType::ANIMAL) {}

  pawlish::AnimalType AnimalType() const { return animalType; }

  // Both hand the pet's kind to its figure, which loads the skeleton and starts the idle.
  void SetAppearance();
  void DisplayView() override;

  // No check for a repeat: a service applied twice is listed twice.
  void ApplyService(ServiceType serviceType);
  bool HasServiceApplied(ServiceType serviceType) const;
  // True for an empty list; counts are not compared.
  bool HasAllServicesApplied(const std::vector<ServiceType>& services) const;

  std::string ToString() const override;
  void SetSortingOrder(int sortingOrder) override;
  void SetSortingLayer(const std::string& layerName);
  void PlayAnimations(bool value);
  void ShowShadow(bool value);

  // The figure in the pet's subtree, or null.
  AnimalFigure* AppearanceView() const;

  pawlish::AnimalType animalType = pawlish::AnimalType::CAT1;  // set on the pet's template
  std::vector<ServiceType> appliedServices;
};

}  // namespace pawlish
