/*
 * Connects the game to whichever rewarded-advert service is installed. The service is given only
 * small closures that post a step to the game loop, and the step then looks up the controller and
 * runs there. The outcome handlers wait in the controller between ShowRewardedVideo and OnEarned
 * or OnFailed.
 */
#include "game/store/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/RewardedAds.h"
#include "game/base/Game.h"

namespace pawlish {

namespace {

RewardedAds* Service() { return Game::HasCurrent() ? Game::Current().FindSingleton<RewardedAds>() : nullptr; }

// Work for the controller, handed to the game loop; it finds the controller there, if it still is.
std::function<void()> OnLoop(void (AdsController::*step)()) {
  // The queue is fetched now, while the caller is on the game's side. The returned closure touches
  // nothing else, so the service may run it from its own thread.
  MainThreadQueue* queue = &Game::Current().Queue();
  return [queue, step] {
    queue->Post([step] {
      if (Game::HasCurrent())
        if (AdsController* ads = Game::Current().FindSceneSingleton<AdsController>()) (ads->*step)();
    });
  };
}

}  // namespace

AdsController& AdsController::Instance() { return Game::Current().SceneSingleton<AdsController>(); }

void AdsController::Awake() { Listen(); }

RewardedAds* AdsController::Listen() {
  RewardedAds* ads = Service();
  // Events are registered once per service. When the service disappears the null is remembered as
  // well, so the next one found is registered again.
  if (ads == listening_) return ads;
  listening_ = ads;
  if (!ads) return nullptr;
  ads->SetEvents({OnLoop(&AdsController::OnLoaded), OnLoop(&AdsController::OnClosed)});
  // One may have loaded before anybody listened.
  if (ads->IsRewardedVideoAvaliable()) OnLoop(&AdsController::OnLoaded)();
  return ads;
}

// Goes through Listen, so a service installed after Awake is picked up on the first question.
bool AdsController::IsRewardedVideoAvaliable() {
  RewardedAds* ads = Game::HasCurrent() ? Instance().Listen() : nullptr;
  return ads && ads->IsRewardedVideoAvaliable();
}

void AdsController::ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
  AdsController& self = Instance();
  RewardedAds* ads = self.Listen();
  if (!ads) Log::Warning("Rewarded video requested with no advert service");
  if (!ads || !ads->IsRewardedVideoAvaliable()) {
    // This failure runs before the call returns, unlike the service's outcomes, which arrive later
    // through the queue.
    if (onFail) onFail();
    return;
  }
  self.onRewardedVideoShow();
  self.onRewardedVideoClick();
  self.onRewardedVideoSuccess_ = std::move(onSuccess);
  self.onRewardedVideoFailed_ = std::move(onFail);
  ads->ShowRewardedVideo(OnLoop(&AdsController::OnEarned), OnLoop(&AdsController::OnFailed));
}

void AdsController::OnLoaded() { onRewardedVideoAvailable(true); }

void AdsController::OnEarned() {
  // The outcome is decided: a watched advert never also fails.
  onRewardedVideoFailed_ = nullptr;
  // The slot is emptied before the handler runs. A handler that requests another advert can then
  // store new handlers without having them wiped afterwards.
  if (auto success = std::exchange(onRewardedVideoSuccess_, nullptr)) success();
}

void AdsController::OnFailed() {
  onRewardedVideoSuccess_ = nullptr;
  if (auto fail = std::exchange(onRewardedVideoFailed_, nullptr)) fail();
}

void AdsController::OnClosed() {
  const RewardedAds* ads = Service();
  onRewardedVideoAvailable(ads && ads->IsRewardedVideoAvaliable());
}

}  // namespace pawlish
