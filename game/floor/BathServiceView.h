#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/floor/ServiceView.h"

namespace pawlish {

// The bath's visual: the tub, the bubble curtain, water glints played one after another, and one
// water picture and bubble shower per bath upgrade level.
class BathServiceView : public ServiceView {
 public:
  void StartService(float duration) override;
  void Finish() override;
  void RestoreState() override;
  void OnPauseChange(bool value) override;

  // Marked frames of the tub's animation.
  void StartWaterAnimation();
  void NextBlick();

  // The bubble shower of the player's bath level, or empty.
  Ref<Animator> CurrentBubbles() const;

  Ref<Animator> bathAnimator;
  Ref<Animator> bubbleCurtainAnimator;
  std::vector<Ref<Animator>> waterBlickAnimators;
  std::vector<Ref<Node>> waterObjects;
  std::vector<Ref<Animator>> bubblesAnimators;
  int currentBlick = 0;
};

}  // namespace pawlish
