#pragma once
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/core/VisitorEntity.h"

namespace pawlish {

class Carriable;
class InventoryController;

// A visitor's order: an optional pet that must come back with exactly the ordered services, and
// a list of items.  It only shrinks.
class Order {
 public:
  explicit Order(const VisitorEntity& visitorData);

  // Takes from the hands, in slot order, what the order still needs and raises onOrderUpdated
  // with it (also when nothing fits).  Nothing at all once the order is closed.
  std::optional<std::vector<Carriable*>> UpdateWith(const InventoryController& inventory);
  bool Completed() const { return animalReceived && orderedItems.empty(); }

  Callback<const std::vector<Carriable*>&> onOrderUpdated;
  AnimalType animalType = AnimalType::None;
  std::vector<ServiceType> orderedServices;
  std::vector<ItemType> orderedItems;
  bool animalReceived = false;
  bool enabledForCompletion = true;
  DateTime orderAppearTime;
};

}  // namespace pawlish
