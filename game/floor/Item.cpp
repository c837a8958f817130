/*
 * Takes an item's picture from the UpgradableObject on its own node and passes draw order on to
 * the node that holds its sprite.
 */
#include "game/floor/Item.h"

#include "engine/scene/Node.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

std::string Item::CurrentAppearance() const {
  const auto* upgradable = GetNode().GetComponent<UpgradableObject>();
  return upgradable ? upgradable->GetSpriteUpgrade() : std::string();
}

void Item::SetSortingOrder(int sortingOrder) {
  if (spriteRenderer) spriteRenderer->GetNode().SetDrawOrder(sortingOrder);
}

}  // namespace pawlish
