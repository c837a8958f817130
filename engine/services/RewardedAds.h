#pragma once
// The rewarded-advert service: one advert kept loaded, shown on request, with the outcome
// reported to the caller that asked.
#include <functional>

namespace pawlish {

class RewardedAds {
 public:
  // The service's own news, each possibly on a thread of the service.
  struct Events {
    std::function<void()> onLoaded;  // an advert is ready to show
    std::function<void()> onClosed;  // the advert on screen has gone, after its outcome
  };

  virtual ~RewardedAds() = default;
  // Replaces the listener of the service's news.
  virtual void SetEvents(Events events) = 0;

  // An advert is loaded and can be shown now.
  virtual bool IsRewardedVideoAvaliable() const = 0;
  // `onSuccess` when the viewer watched to the end; `onFail` when the advert was closed early or
  // none was loaded.  Either may be empty, and either may run on a thread of the service, so
  // callers only raise a flag in them and act on it in their frame.
  virtual void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
};

}  // namespace pawlish
