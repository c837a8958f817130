#pragma once
#include <functional>

namespace pawlish {

// The game's door to the rewarded-advert service installed in the current Game.  Outcomes are
// handed back on the game loop, whatever thread the service reports on.  Without a service no
// advert is available.
class AdsController {
 public:
  static bool IsRewardedVideoAvaliable();
  // A missing service or an advert that cannot be shown counts as a failure.
  static void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail);
};

}  // namespace pawlish
