/*
 * Hands out a new item after a timed process. InteractionLogic locks the assistant and the shelf
 * and starts the timer; HandOver runs when it fills, makes the item and unlocks both. Clear drops
 * a running process.
 */
#include "game/floor/ShopNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/floor/AssistantController.h"
#include "game/floor/Item.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void ShopNode::InteractionLogic(AssistantController& assistantController) {
  Log::Info("Shop interaction");
  if (busy) return;
  InventoryController* hands = assistantController.inventory.Get();
  if (!hands || !hands->HasFreeSlot()) {
    Log::Info("<color=red>Has no free slot</color>");
    if (hands) hands->Refuse();
    PlaySound(SoundKey::CantPickItem);
    return;
  }
  assistantController.blocked = true;
  busy = true;
  const Ref<ShopNode> self(this);
  const Ref<AssistantController> assistant(assistantController);
  // Either side may be gone before the timer fills, so the callback holds Refs and checks both.
  auto handOver = [self, assistant] {
    if (self && assistant) self->HandOver(*assistant);
  };
  Process().StartTimer(currentDuration, handOver);
}

void ShopNode::HandOver(AssistantController& assistantController) {
  Node& node = Instantiate(itemPrefab, GetNode());
  Item* item = node.GetComponent<Item>();
  InventoryController* hands = assistantController.inventory.Get();
  // The hands are checked again because they may have changed while the timer ran.
  if (!item || !hands || !hands->HasFreeSlot()) {
    if (!item) Log::Error(GetNode().Name() + ": the item template makes no item");
    node.Destroy();
  } else {
    item->itemType = shopItem;
    hands->InsertCarriable(*item);
    onItemPicked();
  }
  // Reached after a failed hand-over too, so the assistant is not left blocked.
  assistantController.blocked = false;
  busy = false;
}

void ShopNode::Clear() {
  StopProcess();
  busy = false;
}

}  // namespace pawlish
