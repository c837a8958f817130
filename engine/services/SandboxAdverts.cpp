/*
 * Stands in for an advert network with one ServiceWorker: a load ends by setting loaded_, showing
 * an advert uses that flag up and starts a countdown, Advance runs the countdown down, and Close
 * takes the advert off and starts the next load. All of this state sits under mutex_. Callbacks
 * are taken out under the lock and run on the worker with it released, so they may call the
 * service again.
 */
#include "engine/services/SandboxAdverts.h"

#include "engine/core/Log.h"

namespace pawlish {

SandboxAdverts::SandboxAdverts(SandboxAdvertsOptions options)
    : options_(options), failuresLeft_(options.failFirstLoads), worker_(options.latency) {
  Load();
}

SandboxAdverts::~SandboxAdverts() = default;

void SandboxAdverts::Load() {
  {
    std::lock_guard lock(mutex_);
    // At most one load is under way, and none starts while an advert waits.
    if (loaded_ || loading_) return;
    loading_ = true;
  }
  worker_.Post([this] {
    bool found = false;
    std::function<void()> onLoaded;
    {
      std::lock_guard lock(mutex_);
      loading_ = false;
      if (failuresLeft_ > 0)
        --failuresLeft_;
      else
        loaded_ = found = true;
      onLoaded = events_.onLoaded;
    }
    if (!found)
      Log::Info("Adverts: no advert to load; the next try comes after the next close");
    else if (onLoaded)
      onLoaded();
  });
}

void SandboxAdverts::SetEvents(Events events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

bool SandboxAdverts::IsRewardedVideoAvaliable() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !playing_;
}

void SandboxAdverts::ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
  std::unique_lock lock(mutex_);
  if (!loaded_ || playing_) {
    lock.unlock();
    if (onFail) worker_.Post(std::move(onFail));
    return;
  }
  loaded_ = false;
  playing_ = Playing{options_.seconds, false};
  // A second request replaces the first one's actions.
  onSuccess_ = std::move(onSuccess);
  onFail_ = std::move(onFail);
}

std::optional<SandboxAdverts::Playing> SandboxAdverts::Current() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

void SandboxAdverts::Advance(double seconds) {
  std::function<void()> success;
  {
    std::lock_guard lock(mutex_);
    // Once earned, further time changes nothing, so the reward is posted once per showing.
    if (!playing_ || playing_->earned) return;
    playing_->secondsLeft -= seconds;
    if (playing_->secondsLeft > 0) return;
    playing_->secondsLeft = 0;
    playing_->earned = true;
    success = std::move(onSuccess_);
    onSuccess_ = nullptr;
  }
  if (success) worker_.Post(std::move(success));
}

void SandboxAdverts::Close() {
  std::function<void()> fail;
  std::function<void()> onClosed;
  {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    // With 15 seconds to watch, closing after 10 leaves 5 and earned false, so onFail is due.
    if (!playing_->earned) fail = std::move(onFail_);
    onFail_ = nullptr;
    onSuccess_ = nullptr;
    playing_.reset();
    onClosed = events_.onClosed;
  }
  // The worker keeps the posting order, so the failure arrives before the news of the close.
  if (fail) worker_.Post(std::move(fail));
  if (onClosed) worker_.Post(std::move(onClosed));
  Load();
}

}  // namespace pawlish
