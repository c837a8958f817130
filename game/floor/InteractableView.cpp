/*
 * Connects the view to the game's pause; the check keeps later activations from subscribing again.
 */
#include "game/floor/InteractableView.h"

#include "game/base/Game.h"

namespace pawlish {

void InteractableView::OnEnable() {
  if (!pauseSub_) pauseSub_ = Game::Current().onPauseChanged.Subscribe([this](bool value) { OnPauseChange(value); });
}

}  // namespace pawlish
