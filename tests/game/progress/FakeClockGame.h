#pragma once
// A fresh Game per test on a fake device clock, saving to a data folder of its own so a test can
// quit and start the game again; the locale is en-US and the lives and daily-reward settings are
// fixed here rather than taken from the authored content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DeviceClock.h"
#include "engine/core/Locale.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

class FakeClockGame : public ::testing::Test {
 public:
  static constexpr int MAX_LIVES = 5;
  static constexpr int MINUTES_PER_LIFE = 30;
  static constexpr int DAILY_REWARDS = 7;

 protected:

  std::shared_ptr<FakeDeviceClock> clock = std::make_shared<FakeDeviceClock>(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));

  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    Locale::SetCurrent(*Locale::Find("en-US"));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("pawlish-player-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    StartGame();
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(dataDir_);
    Locale::SetCurrent(previousLocale_);
  }

  // Quits (the frame's coalesced flush, then the exit flush) and starts again on the same folder;
  // `whileStopped` runs in between (to damage the files, say).
  void Restart(const std::function<void()>& whileStopped = {}) {
    game_.reset();
    if (whileStopped) whileStopped();
    StartGame();
  }
  std::filesystem::path PrefsFile() const { return dataDir_ / "prefs.json"; }

  Game& CurrentGame() { return *game_; }
  GameData& Config() { return GameDataManager::Instance().gameData; }
  PlayerData& Player() { return PlayerData::Instance(); }
  DateTime Now() const { return clock->Now(); }

  // Puts a record (or any text) under "playerData" as if an earlier run had saved it.
  void StoreRecord(const Json& record) { StoreText(record.dump()); }
  void StoreText(const std::string& text) { game_->Prefs().SetString(PlayerData::PLAYER_DATA, text); }
  std::string StoredText() { return game_->Prefs().GetString(PlayerData::PLAYER_DATA); }
  Json Stored() {
    auto json = ParseJson(StoredText());
    EXPECT_TRUE(json.has_value()) << StoredText();
    return json.value_or(Json::object());
  }

 private:
  void StartGame() {
    GameOptions options;
    options.dataDir = dataDir_;
    options.clock = clock;
    game_.emplace(options);
    GameData& config = Config();
    config.maxLives = MAX_LIVES;
    config.minutesToRegenerateOneLife = MINUTES_PER_LIFE;
    config.dailyRewards.assign(DAILY_REWARDS, DailyReward{});
  }

  std::filesystem::path dataDir_;
  std::optional<Game> game_;
  const Locale& previousLocale_ = Locale::Current();
};

}  // namespace pawlish
