#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/floor/InteractableNode.h"

namespace pawlish {

// An item shelf: a new toy of its kind for every visit with a free hand.
class ShopNode : public InteractableNode {
 public:
  void InteractionLogic(AssistantController& assistantController) override;
  void Clear() override;

  ItemType shopItem = ItemType::ITEM_1;
  Template itemPrefab;  // builds a node with an Item
  Callback<> onItemPicked;

 private:
  void HandOver(AssistantController& assistantController);
};

}  // namespace pawlish
