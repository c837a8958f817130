#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "game/floor/InteractableView.h"

namespace pawlish {

// The food dispenser's visual: handle, filling packet, bottle and treats.
class FoodDispenserView : public InteractableView {
 public:
  // The filling time is not used: the animations have their own length.
  void StartService(float duration) override;
  // Marked frame of the handle's animation.
  void StartWorkingPhase();
  void Finish() override;
  void RestoreState() override;
  void OnPauseChange(bool value) override;

  Ref<Animator> treats;
  Ref<Animator> bottle;
  Ref<Animator> handle;
  Ref<Animator> filingPacket;
};

}  // namespace pawlish
