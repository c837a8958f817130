#include "game/floor/InteractableView.h"

#include "game/base/Game.h"

namespace pawlish {

void InteractableView::OnEnable() {
  if (pauseToken_ == 0) pauseToken_ = Game::Current().onPauseChanged.Subscribe([this](bool value) { OnPauseChange(value); });
}

void InteractableView::OnDestroy() {
  Game::Current().onPauseChanged.Unsubscribe(pauseToken_);
  pauseToken_ = 0;
}

}  // namespace pawlish
