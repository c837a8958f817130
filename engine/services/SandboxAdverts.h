#pragma once
// The desktop's rewarded adverts: an in-house advert for the game itself, loaded one at a time
// from a worker thread and shown by the game as the network's full-screen player.  The viewer
// earns the reward only by watching to the end of the countdown; closing earlier grants nothing.
// After every close the next advert is loaded.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/services/RewardedAds.h"
#include "engine/services/ServiceWorker.h"

namespace pawlish {

struct SandboxAdvertsOptions {
  std::chrono::milliseconds latency{0};  // how long a load takes
  double seconds = 15;                   // length of the advert
  int failFirstLoads = 0;                // the first N loads find no advert
};

class SandboxAdverts : public RewardedAds {
 public:
  struct Playing {
    double secondsLeft = 0;
    bool earned = false;  // watched to the end
  };

  explicit SandboxAdverts(SandboxAdvertsOptions options);
  ~SandboxAdverts() override;

  void SetEvents(Events events) override;
  bool IsRewardedVideoAvaliable() const override;
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) override;

  // The advert on screen, if one is.
  std::optional<Playing> Current() const;
  double Length() const { return options_.seconds; }
  // The player's time passing in front of the advert; its end earns the reward.
  void Advance(double seconds);
  // The close button: a viewer who did not reach the end gets the failure.
  void Close();
  // Blocks until every answer so far has been given.
  void Settle() { worker_.Settle(); }

 private:
  void Load();

  SandboxAdvertsOptions options_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
  bool loading_ = false;
  int failuresLeft_ = 0;
  std::optional<Playing> playing_;
  std::function<void()> onSuccess_;
  std::function<void()> onFail_;
  Events events_;
  ServiceWorker worker_;  // last: it stops before the state it uses goes
};

}  // namespace pawlish
