#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/InteractableView.h"
#include "game/floor/Slot.h"
#include "game/floor/StationAudioSource.h"

namespace pawlish {

// A bath or grooming station: one service on one pet at a time.  It takes the carried pet that
// should get this service, runs a timed process, marks the service on the pet and keeps the pet
// until the assistant fetches it.
class ServiceNode final : public InteractableNode {
 public:
  void OnEnable() override;

  // Duration at the player's upgrade level; the speed-up booster shortens it down to the
  // configured minimum.
  void Setup(bool boostedTime) override;
  void InteractionLogic(AssistantController& assistantController) override;
  void OnLevelWin() override { Clear(); }
  // Destroys a pet left here and stops the service.
  void Clear() override;
  // The timer is full.
  void OnServiceComplete();

  ServiceType serviceType = ServiceType::BATH;
  Ref<Slot> animalSlot;
  Ref<InteractableView> serviceView;
  Ref<StationAudioSource> audioSource;
  Callback<> onAnimalTaken;
  Callback<> onServiceStarted;

 private:
  void StartService(AssistantController& assistantController);
};

}  // namespace pawlish
