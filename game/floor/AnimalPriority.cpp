/*
 * Chooses which pet should get a service by walking the open orders from earliest to latest and
 * taking the first pet that fits.
 */
#include "game/floor/AnimalPriority.h"

#include <algorithm>

#include "game/floor/Animal.h"

namespace pawlish {

Animal* PrioritizedAnimal(const std::vector<Animal*>& animals, ServiceType serviceType, std::vector<OrderDemand> visitors) {
  // Sorts the by-value copy, so the caller's list keeps its order.
  std::stable_sort(visitors.begin(), visitors.end(),
                   [](const OrderDemand& a, const OrderDemand& b) { return a.orderAppearTime < b.orderAppearTime; });
  for (const OrderDemand& order : visitors) {
    if (order.animalReceived) continue;
    const auto& services = order.orderedServices;
    if (std::find(services.begin(), services.end(), serviceType) == services.end()) continue;
    // An order with no fitting pet passes the turn to the next order.
    for (Animal* animal : animals)
      if (animal && !animal->HasServiceApplied(serviceType) && animal->AnimalType() == order.animalType) return animal;
  }
  return nullptr;
}

}  // namespace pawlish
