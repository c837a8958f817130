/*
 * Shows an order as a bubble and shrinks it as parts arrive. Setup() hides the previous order,
 * fills in the pet, badges and item icons, then sizes the frame and displays it.
 * OnOrderCompleted() takes the accepted carriables, announces the place of each part it finds,
 * ticks it off and lays out the rest. The layout depends on which part nodes are active, so it has
 * to run again after a part is hidden or shown.
 */
#include "game/level/OrderView.h"

#include "engine/core/Log.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalFigure.h"
#include "game/floor/Item.h"
#include "game/progress/GameDataManager.h"

namespace pawlish {

std::string OrderView::ItemPicture(ItemType item) {
  const GameData& data = GameDataManager::Instance().gameData;
  switch (item) {
    case ItemType::ITEM_1: return data.CurrentToys().item1Sprite;
    case ItemType::ITEM_2: return data.CurrentToys().item2Sprite;
    case ItemType::ITEM_3: return data.CurrentToys().item3Sprite;
    case ItemType::FOOD: return data.CurrentPetFood().petFoodSprite;
  }
  return {};
}

std::string OrderView::ServiceBadge(ServiceType service) {
  switch (service) {
    case ServiceType::BATH: return "art/icons/service_bath.svg";
    case ServiceType::GROOMING1: return "art/icons/service_hat.svg";
    case ServiceType::GROOMING2: return "art/icons/service_bandana.svg";
  }
  return {};
}

void OrderView::Setup(const VisitorEntity& visitor) {
  // Hides the item views of the last order first; those past the end of a shorter new list would
  // otherwise stay on screen.
  Clear();
  if (visitor.animal != AnimalType::None) {
    if (animalContainer) animalContainer->SetActive(true);
    if (AnimalFigure* figure = animalObject ? animalObject->GetComponentInChildren<AnimalFigure>(true) : nullptr) {
      figure->Setup(visitor.animal);
      figure->StopAnimations();
      figure->HideShadow();
      figure->ServicesApplied(*visitor.services);
    }
  }
  // The look alone leaves a bath as faint foam and a hat or bandana unexplained: each service
  // gets its badge.
  const auto& services = *visitor.services;
  for (size_t i = 0; i < serviceBadges.size(); ++i) {
    if (!serviceBadges[i]) continue;
    // Badge i stands for service i, so with two services a third badge is hidden. Without a pet
    // all of them are, even if services are listed.
    const bool shown = visitor.animal != AnimalType::None && i < services.size();
    serviceBadges[i]->GetNode().SetActive(shown);
    if (shown) serviceBadges[i]->picture = ServiceBadge(services[i]);
  }
  const auto& items = *visitor.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= itemViews.size() || !itemViews[i]) {
      Log::Error("OrderView: no icon place for item " + std::to_string(i) + " of the order; it is not shown");
      continue;
    }
    itemViews[i]->Setup(ItemPicture(items[i]), items[i]);
  }
  UpdateOrderSize();
  Display(true);
}

void OrderView::Clear() {
  for (auto& view : itemViews)
    if (view) view->GetNode().SetActive(false);
  if (animalContainer) animalContainer->SetActive(false);
}

// Hiding works through the canvas group's alpha, which Shown() reads back; the bubble's own node
// stays active. The pet figure is switched separately.
void OrderView::Display(bool value) {
  UpdateOrderSize();
  if (animalObject) animalObject->SetActive(value);
  if (canvasGroup) {
    canvasGroup->alpha = value ? 1.0f : 0.0f;
    canvasGroup->blocksRaycasts = value;
    canvasGroup->interactable = value;
  }
}

void OrderView::OnOrderCompleted(const std::vector<Carriable*>& carriables) {
  for (const Carriable* carriable : carriables) {
    if (carriable->IsAnimal()) {
      // The pet part is announced only while it is still active, so it cannot be delivered twice.
      if (animalContainer && animalContainer->ActiveSelf()) {
        onPartDelivered(animalContainer->Position());
        animalContainer->SetActive(false);
      }
      continue;
    }
    // The cast is unchecked: whatever is not an animal must be an Item.
    const ItemType type = static_cast<const Item*>(carriable)->itemType;
    for (auto& view : itemViews) {
      // Completed views are passed over and the search stops at the first match, so two equal
      // items tick off two different icons.
      if (view && view->GetNode().ActiveSelf() && !view->Completed() && view->itemType == type) {
        onPartDelivered(view->GetNode().Position());
        view->Complete();
        break;
      }
    }
  }
  UpdateOrderSize();
}

// Adds up the active parts' widths, then places them. Two parts 1.0 wide with offsets of 0.1 give
// a frame of 2.2; the container's origin goes to 0.1 - 1.1 = -1.0, and the parts are centred at
// 0.5 and 1.5 inside it.
void OrderView::UpdateOrderSize() {
  // The parts still shown sit side by side from the left edge of the frame.
  float width = 0.0f;
  for (auto& part : orderItemTransforms) {
    if (!part || !part->ActiveSelf()) continue;
    const Sprite* sprite = part->GetComponent<Sprite>();
    width += sprite ? sprite->size.x * part->LocalScale().x : 0.0f;
  }
  frameWidth = width + offsetStart + offsetEnd;
  if (viewRectTransform) viewRectTransform->size.x = frameWidth;
  if (itemsContainer) {
    itemsContainer->SetLocalPosition({offsetStart - frameWidth / 2, itemsContainer->LocalPosition().y});
    float x = 0.0f;
    for (auto& part : orderItemTransforms) {
      if (!part || !part->ActiveSelf()) continue;
      const Sprite* sprite = part->GetComponent<Sprite>();
      const float partWidth = sprite ? sprite->size.x * part->LocalScale().x : 0.0f;
      // x is measured in the container's space, so a part with another parent keeps its position
      // but still takes up its width.
      if (part->Parent() == itemsContainer.Get()) part->SetLocalPosition({x + partWidth / 2, part->LocalPosition().y});
      x += partWidth;
    }
  }
}

}  // namespace pawlish
