/*
 * Runs CurlRemoteConfig against a small local HTTP server and checks what its completion callback
 * receives. Most tests route one prepared response, build a client with Options and wait in
 * FetchOnce, which turns the callback into a returned result. The offline, overlapping and
 * cancelled cases call Fetch directly, because there the point is whether and when the callback
 * runs. Failures are recognized by a piece of the error text, so rewording those messages breaks
 * the tests.
 */
#include "engine/services/CurlRemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>

#include "support/HttpTestServer.h"

namespace pawlish {
namespace {

using test::HttpTestServer;
// Equals 4194304, the number in the expected "larger than" messages; it has to change together
// with the client's limit.
constexpr size_t CAP = 4 * 1024 * 1024;

// A valid answer padded with spaces to exactly `size` bytes.
std::string AnswerOfSize(size_t size) {
  // The bare answer is 59 bytes, so a size of 100 adds 41 spaces before the closing brace, where
  // JSON allows them. A size below 59 would make the unsigned subtraction wrap.
  std::string body = R"({"gameDataVersion": "1.5", "gameData": "{\"maxLives\": 7}"})";
  body.insert(body.size() - 1, size - body.size(), ' ');
  return body;
}

// The promise is shared with the callback, so it still exists if the answer arrives after this
// function has given up and returned.
RemoteConfigResult FetchOnce(CurlRemoteConfig& client) {
  auto promise = std::make_shared<std::promise<RemoteConfigResult>>();
  auto future = promise->get_future();
  client.Fetch([promise](RemoteConfigResult r) { promise->set_value(std::move(r)); });
  // A generous bound only so a broken client fails the test instead of hanging it.
  if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the fetch never completed";
    return {};
  }
  return future.get();
}

CurlRemoteConfigOptions Options(const std::string& url, long timeoutMs = 5000) {
  CurlRemoteConfigOptions o;
  o.url = url;
  o.timeoutMs = timeoutMs;
  return o;
}

TEST(CurlRemoteConfigTest, ReadsVersionAndDocumentFromTheAnswer) {
  HttpTestServer server;
  // The document travels as a string inside the JSON, so its quotes are escaped here and plain in
  // the result; the unknown "extra" member must do no harm.
  server.Route("/config", HttpTestServer::Answer(200, R"({"gameDataVersion": "1.5", "gameData": "{\"maxLives\": 7}", "extra": 1})"));
  CurlRemoteConfig client(Options(server.Url("/config")));
  const auto result = FetchOnce(client);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.gameDataVersion, "1.5");
  EXPECT_EQ(result.gameData, R"({"maxLives": 7})");
}

TEST(CurlRemoteConfigTest, BadAnswersFailWithAReason) {
  struct Case {
    const char* name;
    HttpTestServer::Response response;
    const char* error;
    long timeoutMs = 5000;
  };
  // The 500 answer carries a valid body, so the status alone must fail it. The oversize body comes
  // with and without an announced length, as the cap must hold either way. Only the stalling case
  // shortens the timeout, and "rotocol" drops its first letter so that its case does not matter.
  const Case cases[] = {
      {"not found", HttpTestServer::Answer(404, "missing"), "HTTP status 404"},
      {"server error", HttpTestServer::Answer(500, AnswerOfSize(100)), "HTTP status 500"},
      {"garbage", HttpTestServer::Answer(200, "<html>oops"), "not valid JSON"},
      {"not an object", HttpTestServer::Answer(200, "[1, 2]"), "not a JSON object"},
      {"nested 90000 deep", HttpTestServer::Answer(200, std::string(90000, '[') + std::string(90000, ']')), "nested deeper"},
      {"document not text", HttpTestServer::Answer(200, R"({"gameDataVersion": "1.5", "gameData": {"maxLives": 7}})"), "\"gameData\""},
      {"no version", HttpTestServer::Answer(200, R"({"gameData": "{}"})"), "\"gameDataVersion\""},
      {"oversize, announced", HttpTestServer::Answer(200, AnswerOfSize(CAP + 1)), "larger than 4194304 bytes"},
      {"oversize, unannounced", HttpTestServer::Unannounced(AnswerOfSize(CAP + 1)), "larger than 4194304 bytes"},
      {"stalls", HttpTestServer::Stall(), "timed out", 300},
      {"redirect to a file", HttpTestServer::Redirect("file:///etc/hostname"), "rotocol"},
  };
  for (const auto& c : cases) {
    HttpTestServer server;
    server.Route("/config", c.response);
    CurlRemoteConfig client(Options(server.Url("/config"), c.timeoutMs));
    const auto result = FetchOnce(client);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
  }
}

// Together with the CAP + 1 cases above, this pins the limit as inclusive, with and without an
// announced length.
TEST(CurlRemoteConfigTest, AnswerOfExactlyTheCapIsAccepted) {
  for (bool announced : {true, false}) {
    HttpTestServer server;
    server.Route("/config", announced ? HttpTestServer::Answer(200, AnswerOfSize(CAP)) : HttpTestServer::Unannounced(AnswerOfSize(CAP)));
    CurlRemoteConfig client(Options(server.Url("/config")));
    const auto result = FetchOnce(client);
    EXPECT_TRUE(result.ok) << "announced " << announced << ": " << result.error;
  }
}

// No server is started: the scheme alone must decide, and the error has to name the schemes that
// are allowed.
TEST(CurlRemoteConfigTest, OnlyHttpAddressesAreFetched) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/config", "gopher://127.0.0.1/"}) {
    CurlRemoteConfig client(Options(url));
    const auto result = FetchOnce(client);
    EXPECT_FALSE(result.ok) << url;
    EXPECT_NE(result.error.find("only http and https"), std::string::npos) << url << ": " << result.error;
  }
}

TEST(CurlRemoteConfigTest, WithoutAnAddressItStaysOffline) {
  ::unsetenv("PAWLISH_REMOTE_CONFIG_URL");
  EXPECT_TRUE(CurlRemoteConfigOptions::FromEnvironment().url.empty());
  ::setenv("PAWLISH_REMOTE_CONFIG_URL", "", 1);
  // A variable that is set but empty counts the same as a missing one.
  CurlRemoteConfig offline(CurlRemoteConfigOptions::FromEnvironment());
  EXPECT_TRUE(offline.Offline());
  bool called = false;
  offline.Fetch([&](RemoteConfigResult) { called = true; });
  // Offline, Fetch drops the callback instead of reporting a failure, so callers must not wait for
  // an answer.
  EXPECT_FALSE(called);

  ::setenv("PAWLISH_REMOTE_CONFIG_URL", "http://127.0.0.1:9/config", 1);
  // Only the reading of the variable is checked; nothing is fetched. The variable is removed
  // afterwards because the environment is shared by the whole test process.
  EXPECT_EQ(CurlRemoteConfigOptions::FromEnvironment().url, "http://127.0.0.1:9/config");
  ::unsetenv("PAWLISH_REMOTE_CONFIG_URL");
}

TEST(CurlRemoteConfigTest, SecondFetchWhileOneRunsFailsAtOnce) {
  HttpTestServer server;
  server.Route("/config", HttpTestServer::Stall());
  // The long timeout keeps the first fetch running for the whole test, so its callback could run
  // only if destroying the client completed it.
  CurlRemoteConfig client(Options(server.Url("/config"), 60000));
  client.Fetch([](RemoteConfigResult) { ADD_FAILURE() << "a cancelled fetch completed"; });
  bool failed = false;
  client.Fetch([&](RemoteConfigResult r) { failed = !r.ok && r.error.find("already running") != std::string::npos; });
  // Checked without waiting, so the refusal has to arrive inside the second Fetch call itself.
  EXPECT_TRUE(failed);
}

TEST(CurlRemoteConfigTest, DestroyingTheClientCancelsAStalledFetchWithoutCompleting) {
  HttpTestServer server;
  server.Route("/config", HttpTestServer::Stall());
  // Atomic because the callback may run on another thread, and shared so that a late call would
  // still find the flag alive.
  auto completed = std::make_shared<std::atomic<bool>>(false);
  {
    // The inner block ends the client while the server is still stalling, so the cancellation
    // cannot be mistaken for a closed connection.
    CurlRemoteConfig client(Options(server.Url("/config"), 60000));
    client.Fetch([completed](RemoteConfigResult) { *completed = true; });
    while (server.RequestCount() == 0) std::this_thread::yield();  // the request is in flight
  }
  EXPECT_FALSE(*completed);
}

}  // namespace
}  // namespace pawlish
