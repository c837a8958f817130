/*
 * Runs the tub, bubble curtain, glint and bubble shower animations of a bath. StartService shows
 * the water and bubbles of the current upgrade level and starts the tub; marked frames of that
 * animation then call StartWaterAnimation and NextBlick, which steps through the glints. Finish
 * plays the closing states.
 */
#include "game/floor/BathServiceView.h"

#include "game/floor/Animators.h"
#include "game/floor/UpgradableObject.h"

namespace pawlish {

Ref<Animator> BathServiceView::CurrentBubbles() const {
  const size_t level = static_cast<size_t>(UpgradableObject::LevelOf(UpgradeType::Bath));
  // A level past the end of the list gives an empty Ref, which the animators helpers skip.
  return level < bubblesAnimators.size() ? bubblesAnimators[level] : Ref<Animator>();
}

void BathServiceView::StartService(float duration) {
  StartWorking(duration);
  const size_t level = static_cast<size_t>(UpgradableObject::LevelOf(UpgradeType::Bath));
  for (size_t i = 0; i < waterObjects.size(); ++i)
    if (waterObjects[i]) waterObjects[i]->SetActive(i == level);
  for (size_t i = 0; i < bubblesAnimators.size(); ++i)
    if (bubblesAnimators[i]) bubblesAnimators[i]->GetNode().SetActive(i == level);
  animators::Play(bathAnimator, "StartService");
}

void BathServiceView::StartWaterAnimation() {
  currentBlick = 0;
  NextBlick();
  animators::Play(bubbleCurtainAnimator, "Active");
  animators::Play(CurrentBubbles(), "Active");
}

void BathServiceView::NextBlick() {
  // A glint frame that comes after work has stopped returns everything to idle instead of playing
  // on.
  if (!working) {
    RestoreState();
    return;
  }
  if (waterBlickAnimators.empty()) return;
  animators::Play(waterBlickAnimators[static_cast<size_t>(currentBlick)], "Blick");
  // Wraps around: three glints play as 0, 1, 2, 0.
  currentBlick = (currentBlick + 1) % static_cast<int>(waterBlickAnimators.size());
}

void BathServiceView::Finish() {
  // Unfreezes first: at speed 0 the closing states would be set but not advance.
  OnPauseChange(false);
  animators::Play(bathAnimator, "FinishService");
  animators::Play(waterBlickAnimators, "Idle");
  animators::Play(bubbleCurtainAnimator, "Deactivate");
  animators::Play(CurrentBubbles(), "Deactivate");
}

void BathServiceView::RestoreState() {
  if (!animators::ActiveAndEnabled(bathAnimator)) return;
  animators::Play(bathAnimator, "Idle");
  for (const auto& blick : waterBlickAnimators)
    if (blick && blick->GetNode().ActiveInHierarchy()) blick->Play("Idle");
  animators::Play(bubbleCurtainAnimator, "Idle");
  animators::Play(CurrentBubbles(), "Idle");
}

void BathServiceView::OnPauseChange(bool value) {
  animators::Freeze(bathAnimator, value);
  animators::Freeze(bubbleCurtainAnimator, value);
  animators::Freeze(CurrentBubbles(), value);
  animators::Freeze(waterBlickAnimators, value);
}

}  // namespace pawlish
