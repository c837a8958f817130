/*
 * Runs GameDataManager inside a real Game on a temporary content folder and checks how the
 * authored file, a remote answer and an import combine in one record. The usual path is to start a
 * Game, install a fake remote service, start the manager, give an answer and tick once; the answer
 * reaches the record during that tick. The fake must be in place before the manager starts,
 * because the manager sends its one request then. Remote() tells how the request ended, and the
 * tests count log lines, so each start clears the log.
 */
#include "game/progress/GameDataManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/services/CurlRemoteConfig.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/base/Game.h"
#include "support/HttpTestServer.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;
using test::HttpTestServer;

// The gem cost of 9 differs from the built-in 10, which shows whether a value came from the file
// or from the defaults. Version 1.4 is what the remote versions are measured against.
constexpr const char* AUTHORED = R"({"version": "1.4", "maxLives": 5, "continueGemCost": 9})";

// A Game on a content folder of its own holding a small authored record.
class GameDataManagerTest : public ::testing::Test {
 protected:
  fs::path content;
  // Optional, so that a test can end one Game and start another, and TearDown can end it at a
  // chosen moment.
  std::optional<Game> game;

  void SetUp() override {
    Log::SetEchoToStderr(false);
    ::unsetenv("PAWLISH_REMOTE_CONFIG_URL");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    content = fs::temp_directory_path() / ("pawlish-gdm-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(content);
    fs::create_directories(content);
    WriteAuthored(AUTHORED);
  }
  void TearDown() override {
    // The Game goes first, while the content folder it was started on still exists.
    game.reset();
    ::unsetenv("PAWLISH_REMOTE_CONFIG_URL");
    fs::remove_all(content);
  }

  void WriteAuthored(const std::string& text) { std::ofstream(content / "gamedata.json") << text; }
  void StartGame() {
    // The old Game is destroyed before the next is built. Tests that call this in a loop get a new
    // manager, with a new request, on each round.
    game.reset();
    GameOptions options;
    options.contentDir = content;
    game.emplace(options);
    // Drops whatever was logged while building the Game, so the line counts in the tests start
    // from the manager's own work.
    Log::Clear();
  }
  // The manager starts with the game, asking the fake.
  FakeRemoteConfig& StartGameWithFake() {
    StartGame();
    // The cast is valid because the object behind the interface is the fake made on this very
    // line. The Game owns it, so the reference ends with the next StartGame().
    auto& fake = static_cast<FakeRemoteConfig&>(game->Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>()));
    GameDataManager::Instance();
    return fake;
  }
  GameData& Config() { return GameDataManager::Instance().gameData; }

  // Frames until the remote answer has been handled; bounded so a broken client fails, not hangs.
  void TickUntilAnswered() {
    // 3000 rounds with 10 ms of sleep each give the answer at least 30 seconds. The sleep leaves
    // time for the real client to do its work between frames.
    for (int i = 0; i < 3000 && GameDataManager::Instance().Remote() == GameDataManager::RemoteState::Waiting; ++i) {
      game->Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A fatal assertion in a helper ends the helper and not the test, so the caller's own checks
    // still run after it.
    ASSERT_NE(GameDataManager::Instance().Remote(), GameDataManager::RemoteState::Waiting);
  }
};

TEST_F(GameDataManagerTest, LoadsTheAuthoredRecordAndAsksForARemoteOneOnce) {
  FakeRemoteConfig& remote = StartGameWithFake();
  EXPECT_EQ(Config().version, "1.4");
  EXPECT_EQ(Config().continueGemCost, 9);
  EXPECT_EQ(Config().revenuePerSmile, 4);  // absent from the file: the default
  EXPECT_EQ(remote.PendingFetches(), 1);
  game->Tick(1.0f / 60.0f);
  GameDataManager::Instance();
  // Another frame and another Instance() call must not send a second request while the first is
  // still open.
  EXPECT_EQ(remote.PendingFetches(), 1);
  EXPECT_EQ(GameDataManager::Instance().Remote(), GameDataManager::RemoteState::Waiting);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GameDataManagerTest, RemoteAnswerFromAnotherThreadIsAppliedBetweenFrames) {
  FakeRemoteConfig& remote = StartGameWithFake();
  // Taken before the answer arrives and read again after the tick, so the record must be changed
  // in place and not swapped for another object.
  GameData& config = Config();
  std::thread service([&] { remote.Succeed("1.5", R"({"maxLives": 7})"); });
  // Once the thread has been joined the answer is fully delivered. A value that is still 5 after
  // that shows that it waits for the tick and is not merely late.
  service.join();
  EXPECT_EQ(config.maxLives, 5) << "not before the game loop takes it";
  game->Tick(1.0f / 60.0f);
  EXPECT_EQ(config.maxLives, 7);
  EXPECT_EQ(config.continueGemCost, 9);
  EXPECT_EQ(GameDataManager::Instance().Remote(), GameDataManager::RemoteState::Applied);
  EXPECT_TRUE(Log::Contains("Remote config: applied version 1.5 over 1.4"));
}

// A newer document with hostile values: those values are refused one by one, the rest applies.
TEST_F(GameDataManagerTest, RemoteValuesOutsideTheirRangesAreRefusedAndTheRestApplies) {
  FakeRemoteConfig& remote = StartGameWithFake();
  remote.Succeed("1.5", R"({"maxLives": -1, "continueGemCost": 4, "minutesToRegenerateOneLife": 0,
      "boosterInfos": [{"boosterType": 0, "levelToUnlock": 1, "gemsPrice": -1000, "purchaseCount": 3}]})");
  game->Tick(1.0f / 60.0f);
  EXPECT_EQ(GameDataManager::Instance().Remote(), GameDataManager::RemoteState::Applied);
  EXPECT_EQ(Config().continueGemCost, 4);
  EXPECT_EQ(Config().maxLives, 5);
  // The file does not set this field, so the refused 0 leaves the default of 1.
  EXPECT_EQ(Config().minutesToRegenerateOneLife, 1);
  // The list was empty before and stays so: the entry with the refused price is not taken in, not
  // even with its valid fields.
  EXPECT_TRUE(Config().boosterInfos.empty());
  EXPECT_TRUE(Log::Contains("gameData.maxLives: -1 is outside 1 to 1000; kept the previous maxLives"));
  EXPECT_TRUE(Log::Contains("gameData.minutesToRegenerateOneLife: 0 is outside"));
  EXPECT_TRUE(Log::Contains("gameData.boosterInfos[0].gemsPrice: -1000 is outside 0 to 1000000"));
  EXPECT_EQ(Log::Lines().size(), 4u) << "three refusals and the applied line, nothing about the authored record";
}

TEST_F(GameDataManagerTest, TheAnswerIsReadOnTheServiceThreadAndTheLoopOnlyTakesItIn) {
  // A picture is checked against the content folder while the answer is read; removing the file
  // after the service's thread is done shows that the check is not left to the game loop.
  std::ofstream(content / "bath1.png") << "png";
  // The authored ladder has one entry with an empty picture, so "bath1.png" in the record can only
  // come from the answer.
  WriteAuthored(R"({"version": "1.4", "maxLives": 5, "continueGemCost": 9, "bathUpgradesConfig": [{"sprite": "", "speed": 10, "numberOf": 1}]})");
  FakeRemoteConfig& remote = StartGameWithFake();
  std::thread service([&] {
    // The second entry has a number where a picture path belongs. That gives exactly one refusal
    // line, whose place in the log is checked below.
    remote.Succeed("1.5", R"({"bathUpgradesConfig": [{"sprite": "bath1.png", "speed": 10, "numberOf": 1},
                                               {"sprite": 3, "speed": 8, "numberOf": 1}], "maxLives": 7})");
  });
  service.join();
  // From here on a picture check would fail, so the sprite can only survive if it was checked
  // before the join.
  fs::remove(content / "bath1.png");
  EXPECT_TRUE(Log::Lines().empty()) << "the service thread's lines wait for the game loop";
  game->Tick(1.0f / 60.0f);
  ASSERT_EQ(Config().bathUpgradesConfig.size(), 2u);
  EXPECT_EQ(Config().bathUpgradesConfig[0].sprite, "bath1.png");
  EXPECT_EQ(Config().maxLives, 7);
  const auto lines = Log::Texts();
  // The refusal comes first and the applied line last, the order in which the answer was read and
  // then taken in.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("bathUpgradesConfig[1].sprite"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Remote config: applied version 1.5 over 1.4");
}

TEST_F(GameDataManagerTest, FieldsTheAnswerDoesNotCarryKeepWhatWasWrittenWhileItWasOnItsWay) {
  FakeRemoteConfig& remote = StartGameWithFake();
  // The request is still open here, so the import changes the record between asking and answering.
  ASSERT_TRUE(GameDataManager::Instance().ImportGameData(R"({"continueGemCost": 3, "revenuePerLike": 6})"));
  Config().revenuePerSmile = 8;
  std::thread service([&] { remote.Succeed("1.5", R"({"maxLives": 7, "revenuePerLike": 1})"); });
  service.join();
  game->Tick(1.0f / 60.0f);
  EXPECT_EQ(Config().maxLives, 7);
  // Set to 6 by the import and to 1 by the answer: where both name a field, the answer wins
  // because it is taken in later.
  EXPECT_EQ(Config().revenuePerLike, 1);
  EXPECT_EQ(Config().continueGemCost, 3);
  EXPECT_EQ(Config().revenuePerSmile, 8);
  // The answer is version 1.5, but its document has no version key, so the record still says 1.4.
  EXPECT_EQ(Config().version, "1.4");
}

TEST_F(GameDataManagerTest, AnswersThatDoNotApplyKeepTheAuthoredRecordAndLogOneLine) {
  struct Case {
    RemoteConfigResult answer;
    GameDataManager::RemoteState state;
    const char* line;
  };
  // Against the local 1.4 the version must have the same major number and a higher minor one: 2.9
  // fails on the first, 1.4 on the second, and "1" has no minor part. The last row has a good
  // version but nothing to apply.
  const Case cases[] = {
      {{false, "", "", "timed out"}, GameDataManager::RemoteState::Failed, "Remote config: fetch failed (timed out)"},
      {{true, "2.9", R"({"maxLives": 7})", ""}, GameDataManager::RemoteState::NotApplied, "version \"2.9\" not applied"},
      {{true, "1.4", R"({"maxLives": 7})", ""}, GameDataManager::RemoteState::NotApplied, "not a newer minor"},
      {{true, "1", R"({"maxLives": 7})", ""}, GameDataManager::RemoteState::NotApplied, "not major.minor"},
      {{true, "1.5", "", ""}, GameDataManager::RemoteState::NotApplied, "the remote document is empty"},
  };
  for (const Case& c : cases) {
    // A manager asks once, so each case needs a Game of its own.
    FakeRemoteConfig& remote = StartGameWithFake();
    remote.Answer(c.answer);
    game->Tick(1.0f / 60.0f);
    EXPECT_EQ(Config().maxLives, 5) << c.line;
    EXPECT_EQ(GameDataManager::Instance().Remote(), c.state) << c.line;
    EXPECT_EQ(Log::Lines().size(), 1u) << c.line;
    EXPECT_TRUE(Log::Contains(c.line)) << c.line;
  }
}

TEST_F(GameDataManagerTest, MissingOrBrokenAuthoredFileFallsBackToTheDefaults) {
  // Null stands for no file at all. The other text is cut off after "maxLives": 3, so the 5
  // expected below shows that nothing from a broken file is used.
  for (const char* text : {static_cast<const char*>(nullptr), "{\"maxLives\": 3,"}) {
    fs::remove(content / "gamedata.json");
    if (text) WriteAuthored(text);
    // Unlike in StartGame(), the log is cleared before the Game is built, so the single line
    // counted below also covers the building.
    Log::Clear();
    GameOptions options;
    options.contentDir = content;
    game.reset();
    game.emplace(options);
    auto& remote = static_cast<FakeRemoteConfig&>(game->Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>()));
    EXPECT_EQ(Config().maxLives, 5);
    EXPECT_EQ(Config().version, "");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains("using the built-in defaults"));
    // Without a local version no remote version can be newer.
    remote.Succeed("1.5", R"({"maxLives": 7})");
    game->Tick(1.0f / 60.0f);
    EXPECT_EQ(Config().maxLives, 5);
  }
}

TEST_F(GameDataManagerTest, ImportOverwritesWithoutAVersionCheckAndExportWritesTheDocument) {
  StartGameWithFake();
  GameDataManager& manager = GameDataManager::Instance();
  // 0.1 is older than the local 1.4 and would be refused from the remote service. An import takes
  // it, and the version in the document replaces the record's own.
  EXPECT_TRUE(manager.ImportGameData(R"({"version": "0.1", "maxLives": 9})"));
  EXPECT_EQ(manager.gameData.maxLives, 9);
  EXPECT_EQ(manager.gameData.version, "0.1");
  // Turned down as a whole: the export below still shows the 9 lives from the first import.
  EXPECT_FALSE(manager.ImportGameData("not json"));
  const auto exported = ParseJson(manager.ExportGameData());
  ASSERT_TRUE(exported.has_value());
  EXPECT_EQ((*exported)["maxLives"], 9);
  // This 9 comes from the authored file, as the import did not name the field. An export holds the
  // full record and not just what was imported.
  EXPECT_EQ((*exported)["continueGemCost"], 9);
}

TEST_F(GameDataManagerTest, WithoutAnAddressTheDesktopServiceStaysOffline) {
  StartGame();
  // First use of the manager in this Game; no fake was installed, so it works with the service
  // found on the next line.
  GameData& config = Config();
  EXPECT_NE(game->FindSingleton<RemoteConfig>(), nullptr);
  for (int i = 0; i < 3; ++i) game->Tick(1.0f / 60.0f);
  // With no address there is neither an answer nor an error: the state stays at Waiting, and the
  // game plays on with the authored values without a log line.
  EXPECT_EQ(GameDataManager::Instance().Remote(), GameDataManager::RemoteState::Waiting);
  EXPECT_EQ(config.maxLives, 5);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GameDataManagerTest, FetchesFromTheConfiguredAddressOverHttp) {
  HttpTestServer server;
  // The game data travels as a string with JSON inside it, hence the escaped quotes, and the
  // version stands beside it. The text has to be parsed twice, first the envelope and then the
  // document.
  server.Route("/newer", HttpTestServer::Answer(200, R"({"gameDataVersion": "1.5", "gameData": "{\"maxLives\": 7}"})"));
  server.Route("/major", HttpTestServer::Answer(200, R"({"gameDataVersion": "2.9", "gameData": "{\"maxLives\": 7}"})"));
  struct Case {
    const char* path;
    GameDataManager::RemoteState state;
    int maxLives;
  };
  // "/missing" has no route on the server, so that fetch fails, while "/major" arrives well and is
  // refused for its version.
  for (const Case& c : {Case{"/newer", GameDataManager::RemoteState::Applied, 7},
                        Case{"/major", GameDataManager::RemoteState::NotApplied, 5},
                        Case{"/missing", GameDataManager::RemoteState::Failed, 5}}) {
    ::setenv("PAWLISH_REMOTE_CONFIG_URL", server.Url(c.path).c_str(), 1);
    StartGame();
    TickUntilAnswered();
    EXPECT_EQ(GameDataManager::Instance().Remote(), c.state) << c.path;
    EXPECT_EQ(Config().maxLives, c.maxLives) << c.path;
    // Holds in all three cases: the applied document names just maxLives, and the other two change
    // nothing.
    EXPECT_EQ(Config().continueGemCost, 9) << c.path;
  }
}

}  // namespace
}  // namespace pawlish
