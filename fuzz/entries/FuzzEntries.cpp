#include "fuzz/entries/FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "apps/driver/Driver.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PrefStore.h"
#include "engine/services/CurlRemoteConfig.h"
#include "engine/services/FakeRemoteConfig.h"
#include "game/base/Game.h"
#include "game/floor/AssistantController.h"
#include "game/floor/SalonLoader.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/level/VisitorTemplates.h"
#include "game/progress/GameDataDocument.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/GameDataOverride.h"
#include "game/progress/PlayerData.h"

namespace pawlish::fuzz {
namespace fs = std::filesystem;

namespace {

// Millions of runs: the log keeps nothing and prints nothing.
void QuietLog() {
  Log::SetEchoToStderr(false);
  Log::Clear();
}

// A folder of this process's own for files that must be on disk, emptied before every run.
const fs::path& ScratchDir() {
  // In memory where there is a tmpfs: every save syncs, and disks are slow at that.
  std::error_code ec;
  static const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  static const fs::path dir = base / ("pawlish-fuzz-" + std::to_string(::getpid()));
  return dir;
}

void EmptyScratch() {
  std::error_code ec;
  fs::remove_all(ScratchDir(), ec);
  fs::create_directories(ScratchDir(), ec);
}

GameOptions QuietGame() {
  GameOptions options;
  options.clock = std::make_shared<FakeDeviceClock>(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
  return options;
}

// A game whose remote configuration service answers only when told to.
struct OfflineGame {
  Game game{QuietGame()};
  FakeRemoteConfig& remote = Install(game);

  static FakeRemoteConfig& Install(Game& game) {
    auto fake = std::make_unique<FakeRemoteConfig>();
    FakeRemoteConfig& raw = *fake;
    game.Emplace<RemoteConfig>(std::move(fake));
    return raw;
  }
};

// The authored record, read once: every run starts from a copy.
const GameData& Authored() {
  static const GameData data = [] {
    OfflineGame offline;
    return GameDataManager::Instance().gameData;
  }();
  return data;
}

fs::path ContentDir() {
  OfflineGame offline;
  return offline.game.ContentDir();
}

// The version one minor above the authored one, so the override rule lets the document through.
std::string NewerVersion(const GameData& data) {
  const auto v = GameDataVersion::Parse(data.version);
  return v ? std::to_string(v->major) + "." + std::to_string(v->minor + 1) : "1.1";
}

}  // namespace

void PrefsFile(std::string_view text) {
  QuietLog();
  EmptyScratch();
  const fs::path file = ScratchDir() / "prefs.json";
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  // The same text as backup too, so both the primary and the fallback read it.
  std::error_code ec;
  fs::copy_file(file, fs::path(file.string() + ".bak"), ec);
  PrefStore store(file);
  store.Load();
  store.SetInt("fuzzRuns", store.GetInt("fuzzRuns") + 1);
  store.Flush();
  PrefStore again(file);
  again.Load();
}

void PlayerRecord(std::string_view text) {
  QuietLog();
  OfflineGame offline;
  offline.game.Prefs().SetString(PlayerData::PLAYER_DATA, text);
  PlayerData& player = PlayerData::Instance();
  // The readers the main screen runs first on a loaded record.
  player.Lives();
  player.NextFullLivesTime();
  player.TimeTillNextLife();
  player.NextIdleEarningTime();
  player.DailyRewardStreak();
  player.Save();
  offline.game.Tick(1.0f / 60.0f);
}

void GameConfig(std::string_view text) {
  QuietLog();
  static const fs::path contentDir = ContentDir();
  GameData plain = Authored();
  OverwriteGameDataFromText(plain, text, contentDir);
  GameData remote = Authored();
  ApplyRemoteOverride(remote, NewerVersion(remote), text, contentDir);
}

void RemoteAnswer(std::string_view text) {
  QuietLog();
  OfflineGame offline;
  GameDataManager::Instance();  // asks the service once
  offline.remote.Answer(ParseRemoteConfigAnswer(std::string(text)));
  offline.game.Tick(1.0f / 60.0f);  // the answer is applied between frames
}

void SalonContent(std::string_view text) {
  QuietLog();
  auto document = ParseJson(text);
  if (!document) return;
  Game game(QuietGame());
  game.Emplace<RemoteConfig>(std::make_unique<FakeRemoteConfig>());
  Node& salon = game.GetScene().Root().AddChild("Salon");
  AssistantController& assistant = game.GetScene().Root().AddChild("Assistant").AddComponent<AssistantController>();
  SpawnData spawnData;
  // As the scene builds it, figures aside: the counters' code is what a salon record reaches.
  SalonLoader::Build(*document, salon, assistant,
                     SalonBuild{spawnData, nullptr,
                                [](Node& node) -> InteractableNode& { return node.AddComponent<ReceptionCounterNode>(); }});
  for (int i = 0; i < 3; ++i) game.Tick(1.0f / 60.0f);
}

void CharacterContent(std::string_view text) {
  QuietLog();
  SkeletonLoader::Parse(text, "fuzz");
  if (auto document = ParseJson(text)) VisitorTemplates::Parse(*document);
}

namespace {

// Game time one fuzzed command may play; the driver allows a day, which would stall the fuzzer.
bool PlaysBriefly(std::string_view line) {
  auto command = ParseJson(line);
  if (!command || !command->is_object()) return true;
  auto number = [&](const char* key, double fallback) {
    auto it = command->find(key);
    return it != command->end() && it->is_number() ? it->get<double>() : fallback;
  };
  const auto cmd = command->find("cmd");
  if (cmd == command->end() || !cmd->is_string()) return true;
  const std::string name = cmd->get<std::string>();
  if (name == "advance") return number("seconds", 0.0) <= 5.0;
  if (name == "frames") return number("n", 1.0) <= 300.0;
  if (name == "autoplay") return number("maxSeconds", 600.0) <= 5.0;
  return true;
}

}  // namespace

void DriverLines(std::string_view text) {
  constexpr int MAX_LINES = 16;
  QuietLog();
  std::ostringstream out;
  {
    Driver driver(out, {});
    int lines = 0;
    std::string_view rest = text;
    while (!rest.empty() && lines < MAX_LINES) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (!PlaysBriefly(line)) continue;
      driver.RunLine(line);
      ++lines;
    }
  }
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"prefs_file", PrefsFile},         {"player_record", PlayerRecord}, {"game_config", GameConfig},
      {"remote_answer", RemoteAnswer},   {"salon_content", SalonContent}, {"character_content", CharacterContent},
      {"driver_lines", DriverLines},
  };
  return entries;
}

const Entry* FindEntry(std::string_view name) {
  for (const auto& e : Entries())
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace pawlish::fuzz
