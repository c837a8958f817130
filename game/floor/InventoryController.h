#pragma once
#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/floor/Animal.h"
#include "game/floor/Carriable.h"
#include "game/floor/InventorySlotView.h"
#include "game/floor/Slot.h"

namespace pawlish {

// The assistant's hands: slot 0 is the left hand, slot 1 the right.  Any hand holds a pet or an
// item; each change refreshes the hand's display and tells the figure which hands are busy.
class InventoryController : public Component {
 public:
  // A hand and its display; the display follows every insert and removal from now on.
  void AddSlot(Slot& slot, InventorySlotView* view);

  bool HasFreeSlot() const { return GetFreeSlotIndex() != -1; }
  // The first empty hand, left first; -1 if none.
  int GetFreeSlotIndex() const;
  bool HasAnimal() const { return GetAnimal() != nullptr; }
  // The first pet in slot order.
  Animal* GetAnimal() const;
  int SlotIndex(const Slot* slot) const;
  // Into the first free hand with its animation off; nothing when both are full (callers check
  // and refuse with a sound themselves).
  void InsertCarriable(Carriable& carriable);
  std::vector<Carriable*> GetAll() const;
  std::vector<Carriable*> TakeAll();
  // Takes everything and destroys it.
  void Clear();
  // The pet that should get this service: the chooser's pick (the level's, for the oldest waiting
  // order), else the left-most pet without it; null when every carried pet has it.
  Animal* TakePrioritizedAnimal(ServiceType serviceType);
  Slot* SlotWithItem(const Carriable* carriable) const;
  // Out of every hand that holds them; the new owner takes them.
  void TakeCarriables(const std::vector<Carriable*>& carriables);
  // The player's discard: destroys what the hand holds and raises onItemDiscard.
  void DropItem(int itemIndex);
  void DropAllItems();
  void SetSortingOrder(int sortingOrder);
  void SwapSlotPositions();
  void UpdateInventoryView(Slot& slot, Carriable* carriable);
  // A station could not take from or give to the hands (both full, no pet, no pet that needs
  // the service): the hand displays shake red with a cross, and onRefused is raised.
  void Refuse();

  Callback<> onRefused;

  Callback<bool, bool> onUpdateHandsBusiness;  // (left busy, right busy)
  // Each thing the player discards; the level counts it as a dropped item.
  Callback<> onItemDiscard;
  // Picks among the carried pets lacking the service, or returns null; installed by the level.
  std::function<Animal*(const std::vector<Animal*>&, ServiceType)> animalChooser;
  std::vector<Ref<Slot>> slots;
  std::vector<Ref<InventorySlotView>> slotViews;

 private:
  bool Busy(size_t index) const { return index < slots.size() && slots[index] && !slots[index]->Empty(); }

  std::vector<Subscription> slotSubs_;  // two per slot: insert, remove
};

}  // namespace pawlish
