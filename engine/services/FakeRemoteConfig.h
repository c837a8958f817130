#pragma once
#include <utility>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace pawlish {

// Test double: keeps the completions and answers when the test says so, on the caller's thread.
class FakeRemoteConfig : public RemoteConfig {
 public:
  void Fetch(std::function<void(RemoteConfigResult)> done) override { pending_.push_back(std::move(done)); }

  int PendingFetches() const { return static_cast<int>(pending_.size()); }

  // Completes every pending fetch with `result`.
  void Answer(const RemoteConfigResult& result) {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& done : pending) done(result);
  }
  void Succeed(std::string version, std::string document) {
    Answer(RemoteConfigResult{true, std::move(version), std::move(document), {}});
  }
  void Fail(std::string error) { Answer(RemoteConfigResult{false, {}, {}, std::move(error)}); }

 private:
  std::vector<std::function<void(RemoteConfigResult)>> pending_;
};

}  // namespace pawlish
