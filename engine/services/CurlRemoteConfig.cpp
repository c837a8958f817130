/*
 * Fetches one answer over HTTP and hands it, parsed or as a failure, to a completion. Fetch starts
 * a worker thread that runs Download, which drives the transfer through the multi handle so that
 * the destructor can interrupt it. running_ admits one fetch at a time, and cancel_ ends the
 * transfer loop. Without a URL neither a thread nor a libcurl handle is made.
 */
#include "engine/services/CurlRemoteConfig.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/io/JsonRecord.h"

namespace pawlish {
namespace {

struct Body {
  std::string text;
  size_t limit = 0;
  bool oversize = false;
};

// libcurl may call this many times for one answer. Returning less than n fails the transfer, and
// oversize records why: with a limit of 10 and 8 bytes held, 2 more fit but 3 are refused.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > body->limit) {
    body->oversize = true;
    return 0;  // aborts the transfer
  }
  body->text.append(data, n);
  return n;
}

bool IsHttpUrl(const std::string& url) {
  auto lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://");
}

void InitCurlOnce() {
  // Not thread-safe in libcurl, so done once on the thread that makes the first service.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

RemoteConfigResult Failure(std::string error) { return RemoteConfigResult{false, {}, {}, std::move(error)}; }

}  // namespace

CurlRemoteConfigOptions CurlRemoteConfigOptions::FromEnvironment() {
  CurlRemoteConfigOptions options;
  if (const char* url = std::getenv("PAWLISH_REMOTE_CONFIG_URL")) options.url = url;
  return options;
}

CurlRemoteConfig::CurlRemoteConfig(CurlRemoteConfigOptions options) : options_(std::move(options)) {
  if (Offline()) return;
  InitCurlOnce();
  multi_ = curl_multi_init();
}

CurlRemoteConfig::~CurlRemoteConfig() {
  // The flag is set before the wake-up so that the woken loop sees it; the handle is freed only
  // after the join, because the worker uses it until then.
  cancel_ = true;
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlRemoteConfig::Fetch(std::function<void(RemoteConfigResult)> done) {
  // Offline, the completion is dropped without a call, so a caller must not wait for it.
  if (Offline()) return;
  if (running_.exchange(true)) {
    done(Failure("a fetch is already running"));
    return;
  }
  if (worker_.joinable()) worker_.join();  // the previous fetch has ended: running_ was false
  worker_ = std::thread([this, done = std::move(done)] {
    RemoteConfigResult result = Download();
    if (!cancel_) done(std::move(result));
    // Cleared after the completion, so a Fetch made from inside it is refused instead of joining
    // its own thread.
    running_ = false;
  });
}

RemoteConfigResult CurlRemoteConfig::Download() {
  if (!IsHttpUrl(options_.url)) return Failure("only http and https addresses are fetched");
  if (!multi_) return Failure("libcurl could not start");
  CURL* easy = curl_easy_init();
  if (!easy) return Failure("libcurl could not start");
  Body body;
  body.limit = options_.maxBodyBytes;
  char errorText[CURL_ERROR_SIZE] = {};
  // Rounded up to whole seconds: 5000 ms gives 5, 1500 gives 2. At least 1, because 0 turns
  // libcurl's low-speed check off.
  const long stallSeconds = std::max(1L, (options_.timeoutMs + 999) / 1000);
  curl_easy_setopt(easy, CURLOPT_URL, options_.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsHttpUrl saw only the first address; this holds redirects to the same schemes.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs);
  // A server that stalls for the time-out, or dribbles, is given up on.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.timeoutMs * 6);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pawlish");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

  auto* multi = static_cast<CURLM*>(multi_);
  curl_multi_add_handle(multi, easy);
  CURLcode code = CURLE_OK;
  bool finished = false;
  while (!finished && !cancel_) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        code = msg->data.result;
        finished = true;
      }
    }
    if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // woken early on cancel
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);

  // Tested first: a cancelled loop leaves code at CURLE_OK and would otherwise be reported by its
  // HTTP status.
  if (cancel_) return Failure("cancelled");
  // A stop by WriteBody arrives as a plain write error, so the flag is read before the general
  // case.
  if (body.oversize || code == CURLE_FILESIZE_EXCEEDED)
    return Failure("the answer is larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
  if (code == CURLE_OPERATION_TIMEDOUT) return Failure("timed out");
  if (code != CURLE_OK)
    return Failure(std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : ""));
  if (status < 200 || status >= 300) return Failure("HTTP status " + std::to_string(status));
  return ParseRemoteConfigAnswer(body.text);
}

}  // namespace pawlish
