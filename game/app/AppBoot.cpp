#include "game/app/AppBoot.h"

#include <memory>

#include "engine/services/FakeRewardedAds.h"
#include "game/floor/CameraScaler.h"
#include "game/base/Game.h"
#include "game/app/InputUtils.h"
#include "game/app/LoadingScreen.h"

namespace pawlish {

LoadingScreen& BootGame(Game& game) {
  // The doubled reward and the lives advert need an advert service; until a sandbox advert
  // exists, an offline one that completes.
  if (!game.FindSingleton<RewardedAds>()) game.Emplace<RewardedAds>(std::make_unique<FakeRewardedAds>());
  Node& root = game.GetScene().Root();
  root.AddChild("InputUtils").AddComponent<InputUtils>();
  game.SceneSingleton<CameraScaler>();
  return LoadingScreen::Build(root);
}

}  // namespace pawlish
