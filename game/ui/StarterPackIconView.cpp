/*
 * Rewrites the countdown text on every update from the offer's end time in the player's record,
 * and does nothing without a text.
 */
#include "game/ui/StarterPackIconView.h"

#include "engine/scene/Text.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ProgressRules.h"
#include "game/ui/TimeFormatingHelper.h"

namespace pawlish {

void StarterPackIconView::Update(float) {
  if (!timerText) return;
  const double left = PlayerData::Instance().StarterPackOfferEndTime().SecondsSince(ProgressRules::Now());
  timerText->text = TimeFormatingHelper::FormatTimeSpan(left);
}

}  // namespace pawlish
