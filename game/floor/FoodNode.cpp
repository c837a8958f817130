/*
 * Runs the dispenser as a loop: while spawningStarted is set, Update begins a filling whenever
 * none is in progress and a place is empty, and the station's timer ends it in OnFilled, which
 * puts a packet into a place. The busy flag covers the filling and the drop after it, so at most
 * one packet is on its way. InteractionLogic hands ready packets to the assistant, and Clear stops
 * the loop until the next OnLevelStart.
 */
#include "game/floor/FoodNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/floor/AssistantController.h"
#include "game/floor/DebugSettings.h"
#include "game/floor/Item.h"
#include "game/floor/StationDuration.h"
#include "game/floor/UpgradableObject.h"
#include "game/base/Invokation.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/base/AudioService.h"
#include "game/base/Game.h"

namespace pawlish {

int FoodNode::UpgradeLevel() const { return UpgradableObject::LevelOf(UpgradeType::FoodDispenser); }

bool FoodNode::HasEmpty() const { return FreeSlot() != nullptr; }

Slot* FoodNode::FreeSlot() const {
  if (mainItemSlot && mainItemSlot->Empty()) return mainItemSlot.Get();
  if (SecondaryInUse() && secondarySlot && secondarySlot->Empty()) return secondarySlot.Get();
  return nullptr;
}

Slot* FoodNode::FilledSlot() const {
  if (Ready(mainItemSlot.Get())) return mainItemSlot.Get();
  if (SecondaryInUse() && Ready(secondarySlot.Get())) return secondarySlot.Get();
  return nullptr;
}

void FoodNode::OnEnable() {
  if (mainItemSlot) mainItemSlot->ShowBorder(DebugSettings::Instance().showSlotsBorders);
}

void FoodNode::OnDestroy() { Invokation::StopRoutine(dropGuard_); }

void FoodNode::Setup(bool boostedTime) {
  InteractableNode::Setup(boostedTime);
  PlayerData::Instance();  // the save record tells the configuration the upgrade levels
  delayForSpawn = BoostedDuration(GameDataManager::Instance().gameData.GetFoodDispenserDuration(), boostedTime);
}

void FoodNode::OnLevelStart() { spawningStarted = activeView && activeView->ActiveInHierarchy(); }

void FoodNode::Update(float /*dt*/) {
  // With full places StartFilling returns without setting busy, so it is tried again each frame
  // until a packet is taken.
  if (spawningStarted && !busy) StartFilling();
}

void FoodNode::StartFilling() {
  if (!HasEmpty()) return;
  busy = true;
  if (view) view->StartService(delayForSpawn);
  if (audioSource) audioSource->Play();
  // The callback tests this Ref, so it does nothing once the station is gone.
  const Ref<FoodNode> self(this);
  auto filled = [self] {
    if (self) self->OnFilled();
  };
  Process().StartTimer(delayForSpawn, filled);
}

void FoodNode::OnFilled() {
  if (view) view->Finish();
  SpawnPacket();
  PlaySound(SoundKey::ProcessComplete);
  if (audioSource) audioSource->Stop();
}

void FoodNode::SpawnPacket() {
  // Chosen now, not when the filling began: if the main place was full then but has been emptied
  // since, the packet goes there.
  Slot* place = FreeSlot();
  if (!place) {
    // No drop follows on this path, so busy is released here; otherwise Update would start no more
    // fillings.
    busy = false;
    return;
  }
  Node& node = Instantiate(packetPrefab, place->GetNode());
  Item* packet = node.GetComponent<Item>();
  if (!packet) {
    Log::Error(GetNode().Name() + ": the packet template makes no item");
    node.Destroy();
    busy = false;
    return;
  }
  packet->itemType = itemToSpawn;
  if (auto* animator = node.GetComponent<Animator>()) {
    animator->SetEnabled(true);
    animator->Play("Appear");
  }
  place->Insert(*packet, false);
  // The place now counts as filled, so FreeSlot passes over it, but FilledSlot skips it too until
  // the guard below runs 0.16 seconds later.
  place->readyToBeTaken = false;
  const Ref<FoodNode> self(this);
  const Ref<Slot> dropped(place);
  dropGuard_ = Invokation::InvokeAfter(PACKET_DROP_SECONDS, [self, dropped] {
    if (!self) return;
    self->dropGuard_ = 0;
    self->busy = false;
    if (dropped) dropped->readyToBeTaken = true;
  }, true);
}

void FoodNode::InteractionLogic(AssistantController& assistantController) {
  Log::Info("Food interaction");
  InventoryController* hands = assistantController.inventory.Get();
  // Hands are checked before packets, so full hands are refused even when no packet is ready.
  if (!hands || !hands->HasFreeSlot()) {
    if (hands) hands->Refuse();
    PlaySound(SoundKey::CantPickItem);
    return;
  }
  Slot* filled = FilledSlot();
  if (!filled) return;
  Carriable* packet = filled->Take();
  filled->readyToBeTaken = false;
  if (auto* animator = packet->GetNode().GetComponent<Animator>()) animator->Play("Idle");
  hands->InsertCarriable(*packet);
  onFoodTaken();
}

void FoodNode::Clear() {
  spawningStarted = false;
  for (const Ref<Slot>& place : {mainItemSlot, secondarySlot}) {
    if (!place) continue;
    if (Carriable* packet = place->Take()) packet->GetNode().Destroy();
    place->readyToBeTaken = false;
  }
  // Both the filling timer and the drop guard are cancelled, or one of them could later spawn a
  // packet or mark a place ready in the emptied station.
  StopProcess();
  Invokation::StopRoutine(dropGuard_);
  dropGuard_ = 0;
  busy = false;
  if (view) view->RestoreState();
  if (audioSource) audioSource->Stop();
}

}  // namespace pawlish
