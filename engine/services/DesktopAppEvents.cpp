/*
 * Runs the set-up on the worker and lets activations through to the analytics once that has
 * succeeded.
 */
#include "engine/services/DesktopAppEvents.h"

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace pawlish {

DesktopAppEvents::DesktopAppEvents(Analytics* sink, std::chrono::milliseconds latency)
    : sink_(sink), worker_(latency) {}

void DesktopAppEvents::Initialize(std::function<void()> onDone) {
  worker_.Post([this, onDone = std::move(onDone)] {
    if (sink_)
      initialized_ = true;
    else
      Log::Warning("App events: no analytics to record activations in; they are dropped");
    if (onDone) onDone();
  });
}

void DesktopAppEvents::ActivateApp() {
  // initialized_ turns true only when sink_ is not null, so it also guards this call.
  if (initialized_) sink_->SendEvent(ACTIVATION_EVENT, {});
}

}  // namespace pawlish
