#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/core/Enums.h"
#include "game/floor/Carriable.h"

namespace pawlish {

// A toy from a shelf or a food packet from the dispenser.
class Item : public Carriable {
 public:
  Item() : Carriable(CarriableType::ITEM) {}

  // The item's picture at the player's upgrade level, from the item's UpgradableObject; the
  // hands display shows it.  Empty without one.
  std::string CurrentAppearance() const;
  // An item's picture is fixed on its template.
  void DisplayView() override {}
  void SetSortingOrder(int sortingOrder) override;
  std::string ToString() const override { return pawlish::ToString(itemType); }

  ItemType itemType = ItemType::ITEM_1;
  Ref<Sprite> spriteRenderer;  // draws the item on the floor
};

}  // namespace pawlish
