#include "game/app/AppBoot.h"

#include "game/base/Game.h"
#include "game/floor/CameraScaler.h"
#include "game/app/InputUtils.h"
#include "game/app/LoadingScreen.h"

namespace pawlish {

LoadingScreen& BootGame(Game& game) {
  Node& root = game.GetScene().Root();
  root.AddChild("InputUtils").AddComponent<InputUtils>();
  game.SceneSingleton<CameraScaler>();
  return LoadingScreen::Build(root);
}

}  // namespace pawlish
