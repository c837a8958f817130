#include "game/store/AdsController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/RewardedAds.h"
#include "game/base/Game.h"

namespace pawlish {

namespace {
RewardedAds* Service() { return Game::HasCurrent() ? Game::Current().FindSingleton<RewardedAds>() : nullptr; }
}  // namespace

bool AdsController::IsRewardedVideoAvaliable() {
  RewardedAds* ads = Service();
  return ads && ads->IsRewardedVideoAvaliable();
}

void AdsController::ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
  RewardedAds* ads = Service();
  if (!ads) {
    Log::Warning("Rewarded video requested with no advert service");
    if (onFail) onFail();
    return;
  }
  MainThreadQueue* queue = &Game::Current().Queue();
  // Shared so that whichever of the two runs, on whatever thread, posts its action once.
  auto success = std::make_shared<std::function<void()>>(std::move(onSuccess));
  auto fail = std::make_shared<std::function<void()>>(std::move(onFail));
  ads->ShowRewardedVideo(
      [queue, success] {
        if (*success) queue->Post(*success);
      },
      [queue, fail] {
        if (*fail) queue->Post(*fail);
      });
}

}  // namespace pawlish
