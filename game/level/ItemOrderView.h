#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/core/Enums.h"

namespace pawlish {

// One item icon of an order bubble.
class ItemOrderView : public Component {
 public:
  void Setup(const std::string& sprite, ItemType type);
  // Ticked off: the icon hides.
  void Complete();
  bool Completed() const { return completed; }

  Ref<Sprite> itemIconView;
  ItemType itemType = ItemType::ITEM_1;
  bool completed = false;
};

}  // namespace pawlish
