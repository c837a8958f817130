#pragma once
#include <functional>

#include "engine/services/RewardedAds.h"

namespace pawlish {

// Test double: an advert that is there or not, and is watched to the end or closed early, at
// once on the calling thread.
class FakeRewardedAds : public RewardedAds {
 public:
  bool available = true;
  bool watchedToTheEnd = true;
  int shown = 0;  // adverts actually shown

  bool IsRewardedVideoAvaliable() const override { return available; }
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) override {
    if (!available) {
      if (onFail) onFail();
      return;
    }
    ++shown;
    if (watchedToTheEnd) {
      if (onSuccess) onSuccess();
    } else if (onFail) {
      onFail();
    }
  }
};

}  // namespace pawlish
