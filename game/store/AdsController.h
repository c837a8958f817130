#pragma once
#include <functional>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

class RewardedAds;

// The game's door to the rewarded-advert service installed in the current Game.  It keeps the
// one request in flight and tells the whole game when an advert can be shown; every outcome and
// notification comes on the game loop, whatever thread the service reports on.  Without a
// service no advert is available.
class AdsController : public Component {
 public:
  static AdsController& Instance();

  static bool IsRewardedVideoAvaliable();
  // With an advert loaded: onRewardedVideoShow, onRewardedVideoClick, then the advert, whose
  // outcome runs `onSuccess` (watched to the end) or `onFail` (closed early); a later request
  // replaces these two.  With none, only `onFail`, at once.
  static void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail);

  void Awake() override;

  // true when an advert has loaded; after every close, whether one is there.
  Callback<bool> onRewardedVideoAvailable;
  Callback<> onRewardedVideoShow;
  Callback<> onRewardedVideoClick;

 private:
  // The service, listened to (again, when another one has been installed since).
  RewardedAds* Listen();
  void OnLoaded();
  void OnEarned();
  void OnFailed();
  void OnClosed();

  RewardedAds* listening_ = nullptr;
  std::function<void()> onRewardedVideoSuccess_;
  std::function<void()> onRewardedVideoFailed_;
};

}  // namespace pawlish
