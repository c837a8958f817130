/*
 * Downloads the configuration document with Emscripten's fetch API, one request at a time. Fetch
 * stores the caller's callback and passes itself as userData; the static callbacks Succeeded and
 * Failed find the service through it, and both end in Finish, which closes the request and reports
 * the result.
 */
#include "engine/web/FetchRemoteConfig.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

namespace pawlish {
namespace {

RemoteConfigResult Failure(std::string error) { return RemoteConfigResult{false, {}, {}, std::move(error)}; }

bool IsHttpUrl(const std::string& url) {
  std::string lower = url.substr(0, 8);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

FetchRemoteConfig::FetchRemoteConfig(std::string url, long timeoutMs, size_t maxBodyBytes)
    : url_(std::move(url)), timeoutMs_(timeoutMs), maxBodyBytes_(maxBodyBytes) {}

FetchRemoteConfig::~FetchRemoteConfig() {
  if (!running_) return;
  running_->userData = nullptr;  // the callbacks of a closed fetch find no service
  emscripten_fetch_close(running_);
}

void FetchRemoteConfig::Fetch(std::function<void(RemoteConfigResult)> done) {
  // An empty address makes this the offline service, so done is dropped uncalled.
  if (url_.empty()) return;
  if (running_) {
    done(Failure("a fetch is already running"));
    return;
  }
  if (!IsHttpUrl(url_)) {
    done(Failure("only http and https addresses are fetched"));
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs_);
  attr.userData = this;
  attr.onsuccess = &FetchRemoteConfig::Succeeded;
  attr.onerror = &FetchRemoteConfig::Failed;
  done_ = std::move(done);
  running_ = emscripten_fetch(&attr, url_.c_str());
}

void FetchRemoteConfig::Succeeded(emscripten_fetch_t* fetch) {
  auto* self = static_cast<FetchRemoteConfig*>(fetch->userData);
  if (!self) return;
  // Checked before the body is copied into a string; a body of exactly maxBodyBytes_ still passes.
  if (fetch->numBytes > self->maxBodyBytes_) {
    self->Finish(fetch, Failure("the answer is larger than " + std::to_string(self->maxBodyBytes_) + " bytes"));
    return;
  }
  if (fetch->status < 200 || fetch->status >= 300) {
    self->Finish(fetch, Failure("HTTP status " + std::to_string(fetch->status)));
    return;
  }
  self->Finish(fetch, ParseRemoteConfigAnswer(std::string(fetch->data, static_cast<size_t>(fetch->numBytes))));
}

void FetchRemoteConfig::Failed(emscripten_fetch_t* fetch) {
  auto* self = static_cast<FetchRemoteConfig*>(fetch->userData);
  if (!self) return;
  // Status 0 means that no HTTP answer arrived, so there is no code to report.
  self->Finish(fetch, Failure(fetch->status ? "HTTP status " + std::to_string(fetch->status)
                                            : std::string("the request failed or timed out")));
}

void FetchRemoteConfig::Finish(emscripten_fetch_t* fetch, RemoteConfigResult result) {
  // The state is cleared before the callback runs, so done may start another Fetch at once. The
  // callback is moved to a local and no member is touched after the call.
  running_ = nullptr;
  emscripten_fetch_close(fetch);
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(std::move(result));
}

}  // namespace pawlish
