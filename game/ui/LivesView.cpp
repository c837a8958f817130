/*
 * Mirrors the player's lives into the widgets by polling PlayerData each frame, so a life gained
 * or spent needs no event to show up. Widgets left unset are skipped.
 */
#include "game/ui/LivesView.h"

#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

void LivesView::Update(float) { Refresh(); }

void LivesView::Refresh() {
  PlayerData& player = PlayerData::Instance();
  if (player.InfiniteLivesActive()) {
    // The main screen puts the timer and the infinity label in the same place, so the timer text
    // is emptied before the label appears.
    if (heartsText) heartsText->text.clear();
    if (timerText) timerText->text.clear();
    if (infinitySymbol) infinitySymbol->SetActive(true);
    if (heartIconView) heartIconView->picture = infinityHeart;
    return;
  }
  // Undoes the infinite state, since this runs on the first frame after it ends.
  if (infinitySymbol) infinitySymbol->SetActive(false);
  const int lives = player.Lives();
  if (heartsText) heartsText->text = std::to_string(lives);
  if (heartIconView) heartIconView->picture = normalHeart;
  if (timerText) timerText->text = lives == player.MaxLivesCount() ? "Full" : player.TimeTillNextLife();
  if (plusButton) plusButton->SetActive(lives == 0);
}

}  // namespace pawlish
