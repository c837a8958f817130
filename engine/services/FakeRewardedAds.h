#pragma once
#include <functional>
#include <utility>

#include "engine/services/RewardedAds.h"

namespace pawlish {

// Test double: an advert that is there or not, and is watched to the end or closed early, at
// once on the calling thread; every showing ends with the close.
class FakeRewardedAds : public RewardedAds {
 public:
  bool available = true;
  bool watchedToTheEnd = true;
  int shown = 0;  // adverts actually shown

  void SetEvents(Events e) override { events = std::move(e); }
  bool IsRewardedVideoAvaliable() const override { return available; }
  // An advert arrives.
  void Load() {
    available = true;
    if (events.onLoaded) events.onLoaded();
  }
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
    if (events.onClosed) events.onClosed();
  }

  Events events;
};

}  // namespace pawlish
