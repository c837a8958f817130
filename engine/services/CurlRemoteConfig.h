#pragma once
// Desktop remote configuration: one HTTP(S) GET of a JSON object
//   {"gameDataVersion": "1.5", "gameData": "<configuration document as text>"}
// on a worker thread with libcurl.  Without a URL the service is offline and does nothing.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "engine/services/RemoteConfig.h"

namespace pawlish {

struct CurlRemoteConfigOptions {
  std::string url;  // empty: offline
  long timeoutMs = 5000;  // to connect, and the longest stall while reading
  size_t maxBodyBytes = 4 * 1024 * 1024;

  // The URL from PAWLISH_REMOTE_CONFIG_URL; unset or empty means offline.
  static CurlRemoteConfigOptions FromEnvironment();
};

class CurlRemoteConfig : public RemoteConfig {
 public:
  explicit CurlRemoteConfig(CurlRemoteConfigOptions options);
  // Cancels a running fetch and joins its thread; its completion is not called.
  ~CurlRemoteConfig() override;
  CurlRemoteConfig(const CurlRemoteConfig&) = delete;
  CurlRemoteConfig& operator=(const CurlRemoteConfig&) = delete;

  // One fetch at a time: a second call while one runs fails at once.
  void Fetch(std::function<void(RemoteConfigResult)> done) override;
  bool Offline() const { return options_.url.empty(); }

 private:
  RemoteConfigResult Download();

  CurlRemoteConfigOptions options_;
  void* multi_ = nullptr;  // CURLM*, kept for waking the worker on cancel
  std::atomic<bool> cancel_{false};
  std::atomic<bool> running_{false};
  std::thread worker_;
};

}  // namespace pawlish
