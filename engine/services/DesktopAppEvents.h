#pragma once
// The desktop's app-event logger: set up on a worker thread, as a network SDK would be, and
// recording each activation as an "app_activated" event in the game's analytics (the desktop's
// JSON-lines file).  Without analytics to record into, the set-up fails and activations are
// dropped.
#include <atomic>
#include <chrono>

#include "engine/services/AppEvents.h"
#include "engine/services/ServiceWorker.h"

namespace pawlish {

class Analytics;

class DesktopAppEvents : public AppEvents {
 public:
  static constexpr const char* ACTIVATION_EVENT = "app_activated";

  // `sink` outlives this logger; null: nowhere to record.
  DesktopAppEvents(Analytics* sink, std::chrono::milliseconds latency);
  void Initialize(std::function<void()> onDone) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  // Blocks until the set-up has answered.
  void Settle() { worker_.Settle(); }

 private:
  Analytics* sink_;
  std::atomic<bool> initialized_{false};
  ServiceWorker worker_;  // last: it stops before the state it uses goes
};

}  // namespace pawlish
