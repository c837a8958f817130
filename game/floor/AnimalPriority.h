#pragma once
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Enums.h"

namespace pawlish {

class Animal;

// What a visitor waiting at a counter still needs of its order, as far as the choice of a pet
// for a station goes.
struct OrderDemand {
  DateTime orderAppearTime;
  AnimalType animalType = AnimalType::None;
  std::vector<ServiceType> orderedServices;
  bool animalReceived = false;
};

// The pet most likely to complete the oldest open order: visitors by the time their order
// appeared (equal times keep counter order), then the pets in the given order.  A pet matches a
// visitor that ordered its kind with this service, has no pet yet, and it lacks the service.
// Null when nothing matches.
Animal* PrioritizedAnimal(const std::vector<Animal*>& animals, ServiceType serviceType, std::vector<OrderDemand> visitors);

}  // namespace pawlish
