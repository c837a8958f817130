#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace pawlish {

// Anything the assistant can pick up, carry and put down: a pet or an item.  A carriable is owned
// by the slot that holds it (its node is a child of the slot's node).
class Carriable : public Component {
 public:
  bool IsAnimal() const { return carriableType == CarriableType::ANIMAL; }
  bool IsItem() const { return carriableType == CarriableType::ITEM; }

  // For debug logs.
  virtual std::string ToString() const = 0;
  // Refreshes the visual from the appearance.
  virtual void DisplayView() = 0;
  virtual void SetSortingOrder(int sorting) = 0;

  const CarriableType carriableType;

 protected:
  explicit Carriable(CarriableType type) : carriableType(type) {}
};

}  // namespace pawlish
