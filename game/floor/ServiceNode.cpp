/*
 * Runs a service station where one tap leaves a pet and a later tap collects it. InteractionLogic
 * decides by state: a busy station ignores the tap, an occupied slot gives its pet back to a free
 * hand, and otherwise StartService takes a pet from the hands. The timer started there ends in
 * OnServiceComplete, which marks the service on the pet but leaves it in the slot for the next
 * tap. The busy flag is up from the start of a service until completion or Clear.
 */
#include "game/floor/ServiceNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/floor/AssistantController.h"
#include "game/floor/DebugSettings.h"
#include "game/floor/StationDuration.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

void ServiceNode::OnEnable() {
  if (animalSlot) animalSlot->ShowBorder(DebugSettings::Instance().showSlotsBorders);
}

void ServiceNode::Setup(bool boostedTime) {
  cachedDuration = currentDuration;
  PlayerData::Instance();  // the save record tells the configuration the upgrade levels
  // The new duration counts from the next StartService, which is where it is read; the one it
  // replaces stays in cachedDuration.
  currentDuration = BoostedDuration(GameDataManager::Instance().gameData.GetServiceDuration(serviceType), boostedTime);
}

void ServiceNode::InteractionLogic(AssistantController& assistantController) {
  InventoryController* hands = assistantController.inventory.Get();
  if (busy) {
    Log::Info("Service node is busy!");
    return;
  }
  if (animalSlot && !animalSlot->Empty()) {
    // Checked before Take, so that a pet never leaves the slot without a hand to go to.
    if (!hands || !hands->HasFreeSlot()) {
      Log::Info("No free slot!");
      if (hands) hands->Refuse();
      PlaySound(SoundKey::CantPickItem);
      return;
    }
    Carriable* pet = animalSlot->Take();
    onAnimalTaken();
    hands->InsertCarriable(*pet);
    return;
  }
  if (!hands || !hands->HasAnimal()) {
    Log::Info("Service node: <color=red>No animal in hands</color>");
    if (hands) hands->Refuse();
    return;
  }
  StartService(assistantController);
}

void ServiceNode::StartService(AssistantController& assistantController) {
  // The inventory is used without a test here: InteractionLogic has already made sure that it
  // exists and holds an animal.
  Animal* pet = assistantController.inventory->TakePrioritizedAnimal(serviceType);
  if (!pet) {
    Log::Info("No suitable animal in hands");
    assistantController.inventory->Refuse();
    return;
  }
  if (!animalSlot) {
    Log::Error(GetNode().Name() + ": no place for the pet; the service cannot start");
    // The pet has already left the hands at this point, so it goes back to them and is not lost.
    assistantController.inventory->InsertCarriable(*pet);
    return;
  }
  animalSlot->Insert(*pet, true);
  // Raised before onServiceStarted, so listeners already find the station busy.
  busy = true;
  if (serviceView) serviceView->StartService(currentDuration);
  onServiceStarted();
  if (audioSource) audioSource->Play();
  const Ref<ServiceNode> self(this);
  auto complete = [self] {
    if (self) self->OnServiceComplete();
  };
  Process().StartTimer(currentDuration, complete);
}

void ServiceNode::OnServiceComplete() {
  if (serviceView) serviceView->Finish();
  // The slot holds a Carriable, so its kind is checked before the cast to Animal.
  if (animalSlot && animalSlot->Get() && animalSlot->Get()->IsAnimal())
    static_cast<Animal*>(animalSlot->Get())->ApplyService(serviceType);
  busy = false;
  PlaySound(SoundKey::ProcessComplete);
  if (audioSource) audioSource->Stop();
}

void ServiceNode::Clear() {
  // The pet is destroyed and not handed back, and its service is not applied. Taking it out first
  // leaves the slot empty for the next one.
  if (animalSlot && !animalSlot->Empty()) animalSlot->Take()->GetNode().Destroy();
  StopProcess();
  busy = false;
  if (serviceView) serviceView->RestoreState();
  if (audioSource) audioSource->Stop();
}

}  // namespace pawlish
