/*
 * Keeps a spot stocked with one pet. Setup places the first, InteractionLogic gives the waiting
 * pet to the assistant and schedules SpawnAnimal for the next, and Clear empties the spot.
 * pendingSpawn is the handle of the scheduled spawn, which a new pick-up, Clear and destruction
 * cancel.
 */
#include "game/floor/SpawnNode.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/floor/Animal.h"
#include "game/floor/AssistantController.h"
#include "game/floor/DebugSettings.h"
#include "game/base/Invokation.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void SpawnNode::OnEnable() {
  if (animalSlot) animalSlot->ShowBorder(DebugSettings::Instance().showSlotsBorders);
}

void SpawnNode::Setup(bool boostedTime) {
  InteractableNode::Setup(boostedTime);
  SpawnAnimal();
}

void SpawnNode::SpawnAnimal() {
  pendingSpawn = 0;
  // Also keeps a repeated Setup from adding a second pet.
  if (!animalSlot || !animalSlot->Empty()) return;
  const Template* prefab = spawnData ? spawnData->GetAnimalPrefab(animalToSpawn) : nullptr;
  if (!prefab) {
    Log::Error(GetNode().Name() + ": no template for " + ToString(animalToSpawn) + "; the spot stays empty");
    return;
  }
  Node& node = Instantiate(*prefab, animalSlot->GetNode());
  Animal* pet = node.GetComponent<Animal>();
  if (!pet) {
    Log::Error(GetNode().Name() + ": the " + ToString(animalToSpawn) + " template makes no pet");
    // The node is already a child of the slot's node but not the slot's content, so Clear would
    // not find it.
    node.Destroy();
    return;
  }
  pet->SetAppearance();
  pet->DisplayView();
  animalSlot->Insert(*pet, true);
}

void SpawnNode::InteractionLogic(AssistantController& assistantController) {
  Log::Info("Animal Spawn interaction");
  InventoryController* hands = assistantController.inventory.Get();
  // Checked before the slot, so full hands are refused even while the spot is empty, and Take does
  // not empty it for a pet that cannot be held.
  if (!hands || !hands->HasFreeSlot()) {
    if (hands) hands->Refuse();
    PlaySound(SoundKey::CantPickItem);
    return;
  }
  if (!animalSlot || animalSlot->Empty()) return;
  hands->InsertCarriable(*animalSlot->Take());
  onAnimalTaken();
  CancelPendingSpawn();
  const Ref<SpawnNode> self(this);
  pendingSpawn = Invokation::InvokeAfter(delayForSpawn, [self] {
    if (self) self->SpawnAnimal();
  }, true);
}

void SpawnNode::Clear() {
  if (animalSlot && !animalSlot->Empty()) animalSlot->Take()->GetNode().Destroy();
  CancelPendingSpawn();
  StopProcess();
  busy = false;
}

void SpawnNode::CancelPendingSpawn() {
  Invokation::StopRoutine(pendingSpawn);
  pendingSpawn = 0;
}

}  // namespace pawlish
