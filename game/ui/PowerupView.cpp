/*
 * Writes the player's power-up count as text, kept in powerupCounterText even when no label is
 * attached.
 */
#include "game/ui/PowerupView.h"

#include "engine/scene/Text.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

void PowerupView::UpdatePowerupCount() {
  const int count = PlayerData::Instance().PowerupsCount();
  powerupCounterText = count == 0 ? "+" : std::to_string(count);
  if (counterLabel) counterLabel->text = powerupCounterText;
}

}  // namespace pawlish
