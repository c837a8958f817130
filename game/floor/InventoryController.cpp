/*
 * Keeps the hands' slots and their displays as two lists matched by index. Inserting and taking go
 * through the slots, whose events lead to UpdateInventoryView, so the methods that move things
 * need not refresh the displays themselves. What TakeAll or TakePrioritizedAnimal returns is no
 * longer in any hand, and the caller has to place or destroy it.
 */
#include "game/floor/InventoryController.h"

#include "engine/scene/Node.h"
#include "game/floor/Item.h"

namespace pawlish {

void InventoryController::AddSlot(Slot& slot, InventorySlotView* view) {
  slots.emplace_back(slot);
  slotViews.emplace_back(view);
  // One handler serves both events; it reads the slot's present content, so it need not know which
  // one came.
  auto refresh = [this](Slot& s, Carriable* c) { UpdateInventoryView(s, c); };
  slotSubs_.push_back(slot.onInsert.Subscribe(refresh));
  slotSubs_.push_back(slot.onRemove.Subscribe(refresh));
}

int InventoryController::GetFreeSlotIndex() const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->Empty()) return static_cast<int>(i);
  return -1;
}

Animal* InventoryController::GetAnimal() const {
  for (const auto& slot : slots)
    if (slot && slot->Get() && slot->Get()->IsAnimal()) return static_cast<Animal*>(slot->Get());
  return nullptr;
}

int InventoryController::SlotIndex(const Slot* slot) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].Get() == slot) return static_cast<int>(i);
  return -1;
}

void InventoryController::InsertCarriable(Carriable& carriable) {
  const int free = GetFreeSlotIndex();
  if (free < 0) return;
  slots[static_cast<size_t>(free)]->Insert(carriable, true);
}

std::vector<Carriable*> InventoryController::GetAll() const {
  std::vector<Carriable*> all;
  for (const auto& slot : slots)
    if (slot && slot->Get()) all.push_back(slot->Get());
  return all;
}

std::vector<Carriable*> InventoryController::TakeAll() {
  std::vector<Carriable*> taken;
  for (const auto& slot : slots) {
    if (!slot) continue;
    if (Carriable* c = slot->Take()) taken.push_back(c);
  }
  return taken;
}

void InventoryController::Clear() {
  // TakeAll empties the slots first, so no hand still holds a node when it is destroyed.
  for (Carriable* c : TakeAll()) c->GetNode().Destroy();
}

Animal* InventoryController::TakePrioritizedAnimal(ServiceType serviceType) {
  std::vector<Animal*> candidates;
  for (const auto& slot : slots) {
    Carriable* c = slot ? slot->Get() : nullptr;
    // Only pets still lacking the service are offered, in slot order, so front() below is the
    // left-most.
    if (c && c->IsAnimal() && !static_cast<Animal*>(c)->HasServiceApplied(serviceType))
      candidates.push_back(static_cast<Animal*>(c));
  }
  Slot* chosen = nullptr;
  if (animalChooser) {
    // A pick that no hand holds gives a null slot, and the fallback below then applies, as it does
    // for a null pick.
    if (Animal* preferred = animalChooser(candidates, serviceType)) chosen = SlotWithItem(preferred);
  }
  if (!chosen && !candidates.empty()) chosen = SlotWithItem(candidates.front());
  if (!chosen) return nullptr;
  return static_cast<Animal*>(chosen->Take());
}

Slot* InventoryController::SlotWithItem(const Carriable* carriable) const {
  // A null carriable would match an empty slot, so callers must pass a real one.
  for (const auto& slot : slots)
    if (slot && slot->Get() == carriable) return slot.Get();
  return nullptr;
}

void InventoryController::TakeCarriables(const std::vector<Carriable*>& carriables) {
  for (Carriable* c : carriables)
    for (const auto& slot : slots)
      if (slot && slot->Get() == c) slot->Take();
}

void InventoryController::DropItem(int itemIndex) {
  // An index out of range or an empty hand is ignored, without raising onItemDiscard.
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= slots.size() || !Busy(static_cast<size_t>(itemIndex))) return;
  slots[static_cast<size_t>(itemIndex)]->Take()->GetNode().Destroy();
  onItemDiscard();
}

void InventoryController::DropAllItems() {
  // Each filled hand raises its own onItemDiscard, so two full hands give two events, the right
  // one first.
  for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i) DropItem(i);
}

void InventoryController::SetSortingOrder(int sortingOrder) {
  for (const auto& slot : slots)
    if (slot) slot->SetSortingOrder(sortingOrder);
}

void InventoryController::SwapSlotPositions() {
  if (slots.size() < 2 || !slots[0] || !slots[1]) return;
  // Only the nodes trade places: slot indices, contents and displays stay as they were.
  Node& left = slots[0]->GetNode();
  Node& right = slots[1]->GetNode();
  const Vec2 leftPosition = left.Position();
  left.SetPosition(right.Position());
  right.SetPosition(leftPosition);
}

void InventoryController::Refuse() {
  for (auto& view : slotViews)
    if (view) view->ShowRefusal();
  onRefused();
}

void InventoryController::UpdateInventoryView(Slot& slot, Carriable* /*carriable*/) {
  const int index = SlotIndex(&slot);
  InventorySlotView* view = index >= 0 && static_cast<size_t>(index) < slotViews.size() ? slotViews[static_cast<size_t>(index)].Get() : nullptr;
  if (view) {
    Carriable* content = slot.Get();
    if (!content) {
      view->Hide();
    } else if (content->IsAnimal()) {
      auto* pet = static_cast<Animal*>(content);
      view->Setup(pet->AnimalType(), pet->appliedServices);
    } else {
      view->Setup(static_cast<Item*>(content)->CurrentAppearance());
    }
  }
  // Raised even when the slot has no display, since the busy state does not depend on one.
  onUpdateHandsBusiness(Busy(0), Busy(1));
}

}  // namespace pawlish
