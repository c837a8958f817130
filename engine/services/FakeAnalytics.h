#pragma once
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace pawlish {

// Test double: keeps every event it was sent, in order.
class FakeAnalytics : public Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
    bool operator==(const Event&) const = default;
  };

  void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.push_back({name, parameters});
  }

  std::vector<Event> events;
};

}  // namespace pawlish
