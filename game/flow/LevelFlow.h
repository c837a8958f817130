#pragma once
#include "engine/scene/Ref.h"
#include "engine/core/Callback.h"

namespace pawlish {

class Game;
class GameManager;
class LevelManager;
class UIManager;

// The road of a level between the screens and the level.  The level's win and loss open the
// win or failure popups, its end blocks touches and its want of a power-up opens the purchase;
// the screens' asks (boosters chosen, set up, start, second chance, quit, unload) reach the game
// manager; and the HUD is told to listen to the level.  So neither calls the other.
class LevelFlow {
 public:
  // Made once per game, after the game manager knows its level; later calls return that one.
  static LevelFlow& Install(Game& game, GameManager& manager, UIManager& ui);

  LevelFlow(GameManager& manager, UIManager& ui);
  LevelFlow(const LevelFlow&) = delete;
  LevelFlow& operator=(const LevelFlow&) = delete;

  // The level's record moves on, then the win popup.
  void OnLevelWin();
  // The second chance offer while the level has one, else the failure and the level goes.
  void OnLevelLost();

 private:
  Ref<GameManager> manager_;
  Ref<UIManager> ui_;
  Ref<LevelManager> level_;
  Subscriptions subscriptions_;
};

}  // namespace pawlish
