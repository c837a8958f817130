#pragma once
#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/Slot.h"
#include "game/floor/SpawnData.h"

namespace pawlish {

// A waiting spot for one kind of pet.  It holds one pet; when the assistant takes it, the next
// comes after a delay that stands still while the game is paused.
class SpawnNode final : public InteractableNode {
 public:
  void OnEnable() override;
  void OnDestroy() override { CancelPendingSpawn(); }

  // Places the first pet; the speed-up booster does not change the delay.
  void Setup(bool boostedTime) override;
  // A new pet from `spawnData`; nothing while the spot is taken.
  void SpawnAnimal();
  void InteractionLogic(AssistantController& assistantController) override;
  // Removes the pet and any pending one.
  void Clear() override;

  Ref<Slot> animalSlot;
  AnimalType animalToSpawn = AnimalType::CAT1;
  float delayForSpawn = 0.0f;
  const SpawnData* spawnData = nullptr;  // the pet templates, handed in by whoever builds the spot
  RoutineHandle pendingSpawn = 0;
  Callback<> onAnimalTaken;

 private:
  void CancelPendingSpawn();
};

}  // namespace pawlish
