/*
 * Matches what the hands carry against one visitor's order and strikes off whatever fits. The
 * inventory is only read here: the accepted carriables are returned and announced, and taking them
 * out of the hands is left to others.
 */
#include "game/level/Order.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/floor/Animal.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Item.h"

namespace pawlish {

// Both lists are dereferenced, so the entity must bring them. Without a pet the order starts as
// received, and Completed() then depends on the items alone.
Order::Order(const VisitorEntity& visitorData)
    : animalType(visitorData.animal),
      orderedServices(*visitorData.services),
      orderedItems(*visitorData.items),
      animalReceived(visitorData.animal == AnimalType::None),
      orderAppearTime(Game::Current().Clock().Now()) {}

std::optional<std::vector<Carriable*>> Order::UpdateWith(const InventoryController& inventory) {
  if (!enabledForCompletion) return std::nullopt;
  Log::Info("Order: Updating order with inventory");
  std::vector<Carriable*> accepted;
  for (Carriable* carriable : inventory.GetAll()) {
    if (const auto* item = dynamic_cast<const Item*>(carriable)) {
      const auto it = std::find(orderedItems.begin(), orderedItems.end(), item->itemType);
      if (it == orderedItems.end()) continue;
      // One entry goes per carried item: with two FOOD ordered and one carried, one stays open.
      orderedItems.erase(it);
      accepted.push_back(carriable);
    } else if (const auto* pet = dynamic_cast<const Animal*>(carriable)) {
      // Exactly the ordered services: a pet with one more is somebody else's.
      if (animalReceived || pet->AnimalType() != animalType || !pet->HasAllServicesApplied(orderedServices) ||
          pet->appliedServices.size() != orderedServices.size())
        continue;
      // Set inside the loop, so a second matching pet in the same hands is refused.
      animalReceived = true;
      accepted.push_back(carriable);
    }
  }
  onOrderUpdated(accepted);
  return accepted;
}

}  // namespace pawlish
