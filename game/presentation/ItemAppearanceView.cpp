/*
 * Keeps the draw order on the picture's node alone; without a picture it reads as 0 and setting it
 * does nothing.
 */
#include "game/presentation/ItemAppearanceView.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace pawlish {

int ItemAppearanceView::SortingOrder() const { return spriteRenderer ? spriteRenderer->GetNode().DrawOrder() : 0; }

void ItemAppearanceView::SetSortingOrder(int order) {
  if (spriteRenderer) spriteRenderer->GetNode().SetDrawOrder(order);
}

}  // namespace pawlish
