/*
 * Adds the start-up components to the scene, ending with the loading screen, and forwards window
 * pauses to the screens and the app events.
 */
#include "game/app/AppBoot.h"

#include "game/base/Game.h"
#include "game/floor/CameraScaler.h"
#include "game/app/InputUtils.h"
#include "game/app/LoadingScreen.h"
#include "game/store/AdsController.h"
#include "game/store/AppEventsInitialization.h"
#include "game/ui/UIManager.h"

namespace pawlish {

LoadingScreen& BootGame(Game& game) {
  game.SceneSingleton<AppEventsInitialization>();
  game.SceneSingleton<AdsController>();  // listening before the first advert has loaded
  Node& root = game.GetScene().Root();
  root.AddChild("InputUtils").AddComponent<InputUtils>();
  game.SceneSingleton<CameraScaler>();
  return LoadingScreen::Build(root);
}

void OnApplicationPause(Game& game, bool paused) {
  // Each receiver is skipped when it is not found, as when a pause comes before the loading screen
  // has made the UI manager.
  if (auto* ui = game.FindSceneSingleton<UIManager>()) ui->OnApplicationPause(paused);
  if (auto* appEvents = game.FindSceneSingleton<AppEventsInitialization>()) appEvents->OnApplicationPause(paused);
}

}  // namespace pawlish
