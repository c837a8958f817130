/*
 * Checks each frame whether the idle income is due and starts an animation only when the answer
 * changes, since replaying "Active" every frame could hold it at its start.
 */
#include "game/ui/MainScreenMapView.h"

#include "engine/anim/Animator.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ButtonGlow.h"
#include "game/ui/ProgressRules.h"

namespace pawlish {

void MainScreenMapView::Update(float) {
  if (!animator) return;
  const bool ready = PlayerData::Instance().NextIdleEarningTime() <= ProgressRules::Now();
  if (ready && !showingActive) {
    animator->Play("Active");
    showingActive = true;
  } else if (!ready && showingActive) {
    animator->Play("Idle");
    showingActive = false;
  }
  ButtonGlow::Apply(*animator);
}

}  // namespace pawlish
