/*
 * Runs one counter where a visitor waits, receives its order and leaves coins. Put places a
 * visitor and subscribes to it; from then on the visitor's events drive the counter: a tap goes to
 * the level, an accepted pet goes into the pet slot, payment becomes coins, and leaving hands the
 * pet back. InteractionLogic works the other way and offers the assistant's inventory to the
 * visitor's order. All of this needs the places, so Start, Setup and Put each call EnsurePlaces.
 */
#include "game/level/ReceptionCounterNode.h"

#include "engine/core/Log.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InventoryController.h"
#include "game/floor/Slot.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionCoinController.h"
#include "game/level/VisitorController.h"
#include "game/level/VisitorQueueSlot.h"

namespace pawlish {
namespace {

// Looks at direct children only and takes the first one with that name.
Node& Place(Node& counter, const char* name) {
  for (size_t i = 0; i < counter.ChildCount(); ++i)
    if (counter.Child(i).Name() == name) return counter.Child(i);
  return counter.AddChild(name);
}

template <class T>
T& On(Node& node) {
  T* found = node.GetComponent<T>();
  return found ? *found : node.AddComponent<T>();
}

}  // namespace

void ReceptionCounterNode::Start() {
  InteractableNode::Start();
  EnsurePlaces();
}

// Can be called repeatedly: a field that is already set is left alone, so places assigned
// beforehand win over the named children. coinsPlace has to come before coinsController, which
// sits on that node.
void ReceptionCounterNode::EnsurePlaces() {
  Node& node = GetNode();
  if (!spawnSlot) spawnSlot = &On<VisitorQueueSlot>(Place(node, "SpawnPlace"));
  if (!counterSlot) counterSlot = &On<VisitorQueueSlot>(Place(node, "CounterPlace"));
  if (!animalSlot) {
    Slot& pet = On<Slot>(Place(node, "PetPlace"));
    pet.playAnimalAnimations = false;
    animalSlot = &pet;
  }
  if (!coinsPlace) coinsPlace = &Place(node, "CoinsPlace");
  if (!coinsController) coinsController = &On<ReceptionCoinController>(*coinsPlace);
}

bool ReceptionCounterNode::HasVisitor() const { return counterSlot && !counterSlot->Empty(); }
VisitorController* ReceptionCounterNode::Visitor() const { return counterSlot ? counterSlot->Visitor() : nullptr; }
bool ReceptionCounterNode::HasCoins() const { return coinsController && !coinsController->Empty(); }
int ReceptionCounterNode::CoinsCount() const { return coinsController ? coinsController->CoinsCount() : 0; }
Animal* ReceptionCounterNode::WaitingAnimal() const {
  return animalSlot ? dynamic_cast<Animal*>(animalSlot->Get()) : nullptr;
}

bool ReceptionCounterNode::Empty() const { return !HasVisitor() && !HasCoins() && (!animalSlot || animalSlot->Empty()); }

void ReceptionCounterNode::Setup(bool boostedTime) {
  InteractableNode::Setup(boostedTime);
  EnsurePlaces();
  if (coinsController) coinsController->Clear();
}

void ReceptionCounterNode::Put(VisitorController& visitor, bool fastMode) {
  EnsurePlaces();
  const Ref<VisitorQueueSlot> start = fastMode ? counterSlot : spawnSlot;
  if (start) visitor.GetNode().SetPosition(start->GetNode().Position());
  if (!counterSlot) return;
  visitor.SetReceptionSlot(*counterSlot);
  counterSlot->Put(visitor);

  // Replacing the whole struct drops the subscriptions to the previous visitor, so its events no
  // longer reach this counter.
  subscriptions_ = {};
  subscriptions_.visitor = visitor;
  subscriptions_.tap = visitor.onOrderTap.Subscribe([this](VisitorController&) {
    if (LevelManager* level = GameManager::Instance().GetLevelManager()) level->OnInteractableTap(*this);
  });
  subscriptions_.left = visitor.onVisitorLeft.Subscribe([this](VisitorController& v) { OnVisitorLeft(v); });
  subscriptions_.pay = visitor.onVisitorLeftPayment.Subscribe([this](int gold) {
    if (coinsController) coinsController->SpawnCoin(gold);
  });
  subscriptions_.animal = visitor.onAnimalAccepted.Subscribe([this](Animal& animal) {
    if (animalSlot) animalSlot->Insert(animal, false);
  });
}

// Only the tap subscription ends here. The others stay, because a visitor taken out by Clear still
// pays and collects its pet through them during Leave.
VisitorController* ReceptionCounterNode::Take() {
  VisitorController* visitor = counterSlot ? counterSlot->Take() : nullptr;
  if (visitor && subscriptions_.visitor == Ref<VisitorController>(visitor)) subscriptions_.tap.Reset();
  return visitor;
}

void ReceptionCounterNode::OnVisitorLeft(VisitorController& visitor) {
  if (animalSlot && !animalSlot->Empty())
    if (auto* pet = dynamic_cast<Animal*>(animalSlot->Take())) visitor.TakeAnimal(*pet);
  if (LevelManager* level = GameManager::Instance().GetLevelManager()) level->RemoveFromInteractionQueue(*this);
}

void ReceptionCounterNode::InteractionLogic(AssistantController& assistantController) {
  VisitorController* visitor = Visitor();
  // A visitor that is still walking or already served takes nothing.
  if (!visitor || !visitor->StandingStill() || !visitor->OrderState() || visitor->OrderState()->Completed()) return;
  InventoryController* hands = assistantController.inventory.Get();
  if (!hands) return;
  if (auto accepted = visitor->OrderState()->UpdateWith(*hands)) hands->TakeCarriables(*accepted);
}

// The order matters: Leave can still drop coins here and takes the waiting pet along through
// OnVisitorLeft. So the coins are cleared after it, and the destroy below is left for a pet that
// no visitor collected.
void ReceptionCounterNode::Clear() {
  if (VisitorController* visitor = Take()) visitor->Leave();
  if (coinsController) coinsController->Clear();
  if (animalSlot && !animalSlot->Empty())
    if (Carriable* pet = animalSlot->Take()) pet->GetNode().Destroy();
}

void ReceptionCounterNode::TakeCoin() {
  if (coinsController && !coinsController->Empty()) coinsController->CollectCoins();
}

}  // namespace pawlish
