#pragma once
// The page's remote configuration: one GET with the browser's fetch (Emscripten's fetch API),
// answered on the browser's event loop.  Without a URL the service is offline and does nothing.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/services/RemoteConfig.h"

struct emscripten_fetch_t;

namespace pawlish {

class FetchRemoteConfig : public RemoteConfig {
 public:
  // `timeoutMs`: for the whole request; answers past `maxBodyBytes` are refused.
  explicit FetchRemoteConfig(std::string url, long timeoutMs = 5000, size_t maxBodyBytes = 4 * 1024 * 1024);
  // Cancels a running fetch; its completion is not called.
  ~FetchRemoteConfig() override;
  FetchRemoteConfig(const FetchRemoteConfig&) = delete;
  FetchRemoteConfig& operator=(const FetchRemoteConfig&) = delete;

  // One fetch at a time: a second call while one runs fails at once.
  void Fetch(std::function<void(RemoteConfigResult)> done) override;

 private:
  static void Succeeded(emscripten_fetch_t* fetch);
  static void Failed(emscripten_fetch_t* fetch);
  void Finish(emscripten_fetch_t* fetch, RemoteConfigResult result);

  std::string url_;
  long timeoutMs_;
  size_t maxBodyBytes_;
  emscripten_fetch_t* running_ = nullptr;
  std::function<void(RemoteConfigResult)> done_;
};

}  // namespace pawlish
