#pragma once
// The desktop's analytics: every event appended as one JSON line to a file in the data folder,
// written on a worker thread so a frame never waits for the disk.  The file is bounded: past
// `maxBytes` it becomes "<file>.1" (replacing the older one) and a new file starts.
#include <cstdint>
#include <filesystem>

#include "engine/services/Analytics.h"
#include "engine/services/ServiceWorker.h"

namespace pawlish {

class JsonLinesAnalytics : public Analytics {
 public:
  static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 1 << 20;

  explicit JsonLinesAnalytics(std::filesystem::path file, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);
  void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  // Blocks until every event sent so far is in the file.
  void Settle() { worker_.Settle(); }

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
  bool reportedFailure_ = false;  // worker thread only
  ServiceWorker worker_;          // last: it stops before the state it uses goes
};

}  // namespace pawlish
