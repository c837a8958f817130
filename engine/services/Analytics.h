#pragma once
// The analytics and attribution service: named events with text parameters, fire-and-forget.
#include <string>
#include <utility>
#include <vector>

namespace pawlish {

// Keys and values in the order they are sent; the dashboards read them as a map.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Never blocks the frame and reports no result; a failing upload is the service's business.
  virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace pawlish
