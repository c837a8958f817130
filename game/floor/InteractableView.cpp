#include "game/floor/InteractableView.h"

#include "game/level/GameManager.h"

namespace pawlish {

void InteractableView::OnEnable() {
  if (pauseToken_ == 0) pauseToken_ = GameManager::onPauseChanged.Subscribe([this](bool value) { OnPauseChange(value); });
}

void InteractableView::OnDestroy() {
  GameManager::onPauseChanged.Unsubscribe(pauseToken_);
  pauseToken_ = 0;
}

}  // namespace pawlish
