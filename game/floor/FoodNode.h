#pragma once
#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/floor/FoodDispenserView.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/Slot.h"
#include "game/floor/StationAudioSource.h"
#include "game/base/UpdatePhase.h"

namespace pawlish {

// The food dispenser: fills packets on its own, one at a time, and keeps one ready (two from
// upgrade level 2, the secondary place filling after the main one).  A packet can be taken once
// its drop has finished.
class FoodNode final : public InteractableNode {
 public:
  // Seconds a new packet drops before it can be taken.
  static constexpr float PACKET_DROP_SECONDS = 0.16f;

  // Production starts from here each frame it can.
  int UpdateOrder() const override { return PhaseOrder(UpdatePhase::Dispenser); }
  void Update(float dt) override;
  void OnEnable() override;
  void OnDestroy() override;

  void Setup(bool boostedTime) override;
  // Produces this level only if the dispenser is shown now.
  void OnLevelStart() override;
  void OnLevelWin() override { Clear(); }
  void InteractionLogic(AssistantController& assistantController) override;
  void Clear() override;

  int UpgradeLevel() const;
  bool HasEmpty() const;
  // Where the next packet goes, or null.
  Slot* FreeSlot() const;
  // A place holding a packet that finished dropping, main first, or null.
  Slot* FilledSlot() const;

  Ref<Slot> mainItemSlot;
  Ref<Slot> secondarySlot;  // used from upgrade level 2
  ItemType itemToSpawn = ItemType::FOOD;
  Template packetPrefab;  // builds a node with an Item
  Ref<FoodDispenserView> view;
  Ref<StationAudioSource> audioSource;
  bool spawningStarted = false;
  float delayForSpawn = 0.0f;  // seconds of one filling
  Callback<> onFoodTaken;

 private:
  bool SecondaryInUse() const { return UpgradeLevel() >= 2; }
  void StartFilling();
  void OnFilled();
  void SpawnPacket();
  static bool Ready(const Slot* slot) { return slot && !slot->Empty() && slot->readyToBeTaken; }

  RoutineHandle dropGuard_ = 0;
};

}  // namespace pawlish
