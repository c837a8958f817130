// The real remote configuration client against a server on 127.0.0.1 that answers badly: the
// game keeps its authored record, and no frame stalls while the answer comes or is read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/scenario/DriverProcess.h"
#include "tests/support/HttpTestServer.h"

namespace pawlish::scenario {
namespace {

using test::HttpTestServer;
using Json = nlohmann::ordered_json;

constexpr double MAX_FRAME_MS = 50.0;
constexpr long TIMEOUT_MS = 400;

// {"gameDataVersion": version, "gameData": document}
std::string AnswerWith(const std::string& version, const std::string& document) {
  return Json{{"gameDataVersion", version}, {"gameData", document}}.dump();
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// About 3.5 MB, under the size cap: gifts by the ten thousand, the last of them not a gift, so
// the list is refused whole after all of it has been read.
std::string LargeRefusedDocument() {
  std::string gifts;
  while (gifts.size() < 3'500'000) gifts += R"({"giftName": "Box", "goldAmount": 1, "gemsAmount": 1},)";
  return "{\"gifts\": [" + gifts + "\"x\"]}";
}

TEST(RemoteFaultTest, BadAnswersLeaveTheAuthoredRecordAndNoFrameStalls) {
  struct Case {
    const char* name;
    HttpTestServer::Response response;
    const char* state;  // how the answer ends up handled
  };
  const std::string newer = "1.1";  // one minor above the authored content
  const Case cases[] = {
      {"404", HttpTestServer::Answer(404, "no"), "Failed"},
      {"500", HttpTestServer::Answer(500, AnswerWith(newer, R"({"maxLives": 9})")), "Failed"},
      {"503", HttpTestServer::Answer(503, ""), "Failed"},
      {"garbage", HttpTestServer::Answer(200, "\x01\xff<html>not json"), "Failed"},
      {"no document", HttpTestServer::Answer(200, R"({"gameDataVersion": "1.1"})"), "Failed"},
      {"oversize", HttpTestServer::Answer(200, std::string(5 * 1024 * 1024, ' ') + "{}"), "Failed"},
      {"deep answer", HttpTestServer::Answer(200, "{\"a\":" + Nested(90000) + "}"), "Failed"},
      {"deep document", HttpTestServer::Answer(200, AnswerWith(newer, "{\"maxLives\":" + Nested(90000) + "}")), "NotApplied"},
      {"document not an object", HttpTestServer::Answer(200, AnswerWith(newer, "[1, 2]")), "NotApplied"},
      {"document not json", HttpTestServer::Answer(200, AnswerWith(newer, "{\"maxLives\": 9")), "NotApplied"},
      {"hostile types",
       HttpTestServer::Answer(200, AnswerWith(newer, R"({"maxLives": "9", "paymentCoefficients": {"a": 1},
          "boosterInfos": 5, "bathUpgradesConfig": [{"sprite": "../../../etc/passwd"}, 7],
          "dailyRewards": [null], "gifts": [{"giftName": 3}, "x"], "version": ["1.9"]})")),
       "Applied"},
      {"hostile values",
       HttpTestServer::Answer(200, AnswerWith(newer, R"({"maxLives": -1, "minutesToRegenerateOneLife": 0,
          "boosterInfos": [{"boosterType": 0, "levelToUnlock": 1, "gemsPrice": -1000, "purchaseCount": 3}],
          "paymentCoefficients": [1e300], "dailyRewards": [{"softCurrencyAmount": 2e12}]})")),
       "Applied"},
      {"large", HttpTestServer::Answer(200, AnswerWith(newer, LargeRefusedDocument())), "Applied"},
      {"older", HttpTestServer::Answer(200, AnswerWith("0.9", R"({"maxLives": 9})")), "NotApplied"},
      {"other major", HttpTestServer::Answer(200, AnswerWith("2.1", R"({"maxLives": 9})")), "NotApplied"},
      {"slow dribble", HttpTestServer::Dribble(AnswerWith(newer, R"({"maxLives": 9})"), 150), "Failed"},
      {"hang", HttpTestServer::Stall(), "Failed"},
  };

  DriverProcess driver;
  driver.Send({{"cmd", "reset"}});
  driver.Send({{"cmd", "config"}});
  const auto authored = driver.Await("config");
  ASSERT_TRUE(authored);
  ASSERT_EQ((*authored)["config"]["version"], "1.0") << "the cases' versions are made for it";

  HttpTestServer server;
  for (const Case& c : cases) {
    const std::string path = "/" + std::to_string(&c - cases);
    server.Route(path, c.response);
    driver.Send({{"cmd", "reset"}, {"remoteConfig", {{"url", server.Url(path)}, {"timeoutMs", TIMEOUT_MS}}}});
    driver.Send({{"cmd", "frameTimes"}});  // the reset's own set-up is not a frame
    ASSERT_TRUE(driver.Await("frameTimes")) << c.name;
    std::string state = "Waiting";
    // Frames run on real time meanwhile; the client gives up on a stalled answer in seconds.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         state == "Waiting" && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      driver.Send({{"cmd", "frames"}, {"n", 3}});
      driver.Send({{"cmd", "remote"}});
      const auto remote = driver.Await("remote");
      ASSERT_TRUE(remote) << c.name;
      state = (*remote)["remote"]["state"];
    }
    driver.Send({{"cmd", "frames"}, {"n", 3}});  // a frame after the answer was taken in
    driver.Send({{"cmd", "frameTimes"}});
    driver.Send({{"cmd", "config"}});
    const auto times = driver.Await("frameTimes");
    const auto config = driver.Await("config");
    ASSERT_TRUE(times && config) << c.name;
    EXPECT_EQ(state, c.state) << c.name;
    EXPECT_GT((*times)["frameTimes"]["frames"], 3) << c.name;
    EXPECT_LE((*times)["frameTimes"]["slowestMs"].get<double>(), MAX_FRAME_MS) << c.name;
    EXPECT_EQ(Json::diff((*authored)["config"], (*config)["config"]), Json::array()) << c.name;
  }
}

}  // namespace
}  // namespace pawlish::scenario
