/*
 * Asks PlayerData each frame whether an upgrade can be bought; showingActive remembers the last
 * answer, so an animation starts on a change and not every frame.
 */
#include "game/ui/MainScreenUpgradesView.h"

#include "engine/anim/Animator.h"
#include "game/ui/ButtonGlow.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

void MainScreenUpgradesView::Update(float) {
  if (!animator) return;
  const bool available = PlayerData::Instance().HasAvailableUpgrades();
  if (available && !showingActive) {
    animator->Play("Active");
    showingActive = true;
  } else if (!available && showingActive) {
    animator->Play("Idle");
    showingActive = false;
  }
  ButtonGlow::Apply(*animator);
}

}  // namespace pawlish
