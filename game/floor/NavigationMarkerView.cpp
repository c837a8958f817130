/*
 * Turns a list of queue positions into badge text, picks the round or wide look to fit it, and
 * pops the badge when the station gains a place. The count from the last call is kept because the
 * pop depends on growth, not on the numbers.
 */
#include "game/floor/NavigationMarkerView.h"

#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"

namespace pawlish {

void NavigationMarkerView::Setup(const std::vector<int>& markerIndexes) {
  const size_t before = shownCount;
  // Stored for an empty list too, so a later return to the queue counts as growth from 0. Going
  // straight from {3} to {2} keeps the count at 1 and does not pop.
  shownCount = markerIndexes.size();
  if (markerIndexes.empty()) {
    if (markerContainer) markerContainer->SetActive(false);
    return;
  }
  if (markerContainer) {
    markerContainer->SetActive(true);
    // A new place in the queue pops the badge so the tap reads as taken.
    if (shownCount > before && Game::HasCurrent()) {
      TweenManager& tweens = Game::Current().Tweens();
      tweens.KillByTarget(markerContainer.Get(), true);
      markerContainer->SetLocalScale({POP_FROM, POP_FROM});
      tweens.Scale(*markerContainer, 1.0f, POP_SECONDS).SetEase(Ease::OutBack).SetTarget(markerContainer.Get());
    }
  }
  std::string text = std::to_string(markerIndexes.front());
  for (size_t i = 1; i < markerIndexes.size(); ++i) text += " + " + std::to_string(markerIndexes[i]);
  if (markerText) {
    markerText->text = text;
    const bool wide = markerIndexes.size() > 1;
    if (markerBack) {
      markerBack->picture = wide ? WIDE_PICTURE : ROUND_PICTURE;
      markerBack->size = wide ? WIDE_SIZE : ROUND_SIZE;
    }
    if (UIRect* rect = markerText->GetNode().GetComponent<UIRect>()) rect->size.x = wide ? WIDE_TEXT_WIDTH : ROUND_TEXT_WIDTH;
  }
}

}  // namespace pawlish
