/*
 * Shows one ordered item's icon; Setup reactivates the node that Complete hid, so a view can be
 * reused.
 */
#include "game/level/ItemOrderView.h"

#include "engine/scene/Node.h"

namespace pawlish {

void ItemOrderView::Setup(const std::string& sprite, ItemType type) {
  GetNode().SetActive(true);
  completed = false;
  if (itemIconView) itemIconView->picture = sprite;
  itemType = type;
}

void ItemOrderView::Complete() {
  completed = true;
  GetNode().SetActive(false);
}

}  // namespace pawlish
