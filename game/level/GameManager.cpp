#include "game/level/GameManager.h"

namespace pawlish {

bool GameManager::pause = false;
Callback<bool> GameManager::onPauseChanged;

void GameManager::SetPause(bool value) {
  pause = value;
  onPauseChanged.Invoke(value);
}

}  // namespace pawlish
