#include "game/progress/PlayerData.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {

namespace {
constexpr double STREAK_GRACE_SECONDS = 2.0 * PlayerData::SECONDS_PER_DAY;
constexpr int UPGRADE_KINDS = 6;

// Every text field of the record is a point in time, so the text fields are what needs repair.
template <class Record>
void RepairTimeTexts(Record& record, const std::string& path) {
  auto visit = [&](const char* name, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
      TimeStrings::Repair(field, path + "." + name);
  };
  record.Fields(visit);
}
}  // namespace

PlayerData& PlayerData::Instance() {
  PlayerData& record = Game::Current().Singleton<PlayerData>();
  if (!record.loaded_) {
    record.loaded_ = true;  // before Load: whatever Load raises may read the record again
    record.Load();
  }
  return record;
}

DateTime PlayerData::Now() { return Game::Current().Clock().Now(); }

void PlayerData::Load() {
  ReadStored();
  RepairStoredTimes();
  RepairAmounts();
  RepairDailyStreak();
  RepairUpgrades();
  WireUpgrades();
  onDataLoaded();
}

void PlayerData::ReadStored() {
  PrefStore& prefs = Game::Current().Prefs();
  if (!prefs.HasKey(PLAYER_DATA)) return;
  const std::string text = prefs.GetString(PLAYER_DATA);
  // Empty when the text loads; otherwise why it does not.
  auto load = [this](const std::string& candidate) -> std::string {
    std::string error;
    std::optional<Json> json = ParseJson(candidate, &error);
    if (!json) return error;
    if (!json->is_object()) return "not a JSON object";
    OverwriteRecord(*this, *json, PLAYER_DATA);
    return {};
  };
  const std::string problem = load(text);
  if (problem.empty()) return;
  // The first repair saves, so keep the player's text where nothing overwrites it, and keep the
  // damaged file from becoming the backup: the backup may still hold the progress.
  prefs.SetString(PLAYER_DATA_UNREADABLE, text);
  prefs.SetAsideLoadedFile();
  const std::optional<std::string> backup = prefs.BackupString(PLAYER_DATA);
  if (backup && load(*backup).empty()) {
    Log::Warning(std::string(PLAYER_DATA) + ": the stored record is " + problem + "; kept it under \"" +
                 PLAYER_DATA_UNREADABLE + "\" and restored the record of the backup");
    return;
  }
  Log::Error(std::string(PLAYER_DATA) + ": the stored record is " + problem + "; kept it under \"" +
             PLAYER_DATA_UNREADABLE + "\" and started a fresh record");
}

void PlayerData::RepairStoredTimes() {
  RepairTimeTexts(*this, PLAYER_DATA);
  for (size_t i = 0; i < upgrades_.size(); ++i)
    RepairTimeTexts(upgrades_[i], std::string(PLAYER_DATA) + ".upgrades[" + std::to_string(i) + "]");
}

int PlayerData::SaturatedSum(int64_t a, int64_t b) {
  // Each operand is an int or a saturated sum, so the int64 sum itself cannot overflow.
  return static_cast<int>(std::clamp<int64_t>(a + b, 0, MAX_AMOUNT));
}

void PlayerData::RepairAmounts() {
  // The streak has its own repair; every other stored integer is an amount or a counter.
  auto repair = [](const char* name, int& value) {
    const int repaired = SaturatedSum(value, 0);
    if (repaired == value) return;
    Log::Warning(std::string(PLAYER_DATA) + "." + name + ": " + std::to_string(value) + " is outside 0 to " +
                 std::to_string(MAX_AMOUNT) + "; repaired to " + std::to_string(repaired));
    value = repaired;
  };
  auto visit = [&](const char* name, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>)
      if (&field != &dailyRewardStreak_) repair(name, field);
  };
  Fields(visit);
}

void PlayerData::RepairDailyStreak() {
  const auto rewards = static_cast<int>(GameDataManager::Instance().gameData.dailyRewards.size());
  if (dailyRewardStreak_ < 0 || Now().SecondsSince(NextDailyRewardGetTime()) > STREAK_GRACE_SECONDS ||
      dailyRewardStreak_ >= rewards) {
    dailyRewardStreak_ = 0;
    SetNextDailyRewardGetTime(Now());
  }
}

void PlayerData::RepairUpgrades() {
  if (upgrades_.size() < UPGRADE_KINDS) {
    upgrades_.clear();
    for (int t = 0; t < UPGRADE_KINDS; ++t) upgrades_.emplace_back(static_cast<UpgradeType>(t));
    return;
  }
  // Readers index a ladder by the level, so a level below the ladder is brought back in.  One above
  // the authored top is kept: a remote ladder that is longer may not have arrived yet, and the
  // readers treat it as the top.
  const GameData& config = GameDataManager::Instance().gameData;
  for (size_t i = 0; i < upgrades_.size(); ++i) {
    Upgrade& u = upgrades_[i];
    const int last = std::max(0, static_cast<int>(config.GetUpgradeConfigsByType(u.UpgradeType()).size()) - 1);
    if (u.Level() > last) {
      Log::Warning(std::string(PLAYER_DATA) + ".upgrades[" + std::to_string(i) + "].level: " +
                   std::to_string(u.Level()) + " is above the " + std::string(ToString(u.UpgradeType())) +
                   " ladder (0 to " + std::to_string(last) + "); kept, read as its top");
      continue;
    }
    if (u.Level() >= 0) continue;
    const int level = 0;
    Log::Warning(std::string(PLAYER_DATA) + ".upgrades[" + std::to_string(i) + "].level: " +
                 std::to_string(u.Level()) + " is outside the " + std::string(ToString(u.UpgradeType())) +
                 " ladder (0 to " + std::to_string(last) + "); repaired to " + std::to_string(level));
    u.RepairLevel(level);
  }
  // Every reader indexes a ladder by its kind's level, so a kind missing from a damaged list
  // comes back at level 0 rather than leaving them nothing to read.
  for (int t = 0; t < UPGRADE_KINDS; ++t) {
    const auto type = static_cast<UpgradeType>(t);
    if (!GetUpgrade(type)) {
      Log::Warning(std::string(PLAYER_DATA) + ".upgrades: no " + std::string(ToString(type)) +
                   " entry; added one at level 0");
      upgrades_.emplace_back(type);
    }
  }
}

void PlayerData::WireUpgrades() {
  for (Upgrade& u : upgrades_) {
    u.onSave = [this] {
      Save();
      RefreshNotifications();
    };
    u.onComplete = [this](Upgrade& done) { OnUpgradeComplete(done); };
    u.onStart = [this](Upgrade& started) { OnUpgradeStart(started); };
  }
  // Looked up on each call rather than captured: the configuration may outlive this record.
  GameDataManager::Instance().gameData.upgradeLevelOf = [](UpgradeType type) {
    PlayerData* record = Game::Current().FindSingleton<PlayerData>();
    const Upgrade* u = record ? record->GetUpgrade(type) : nullptr;
    return u ? u->Level() : 0;
  };
}

void PlayerData::Save() const {
  // Replace, never throw, on a text that is not UTF-8: a save must not fail over a gift name.
  Game::Current().Prefs().SetString(PLAYER_DATA,
                                    WriteRecord(*this).dump(-1, ' ', false, Json::error_handler_t::replace));
}

void PlayerData::SetSoundsOff(bool value) {
  soundsOff_ = value;
  Save();
  soundsOffStateChange(value);
}

void PlayerData::SetMusicOff(bool value) {
  musicOff_ = value;
  Save();
}

void PlayerData::SetCurrentLevelIndex(int value) {
  currentLevelIndex_ = SaturatedSum(value, 0);
  newLevelReached();
  Save();
}

void PlayerData::SetSoftCurrency(int value) {
  softCurrency_ = SaturatedSum(value, 0);
  Save();
  softCurrencyUpdated();
}

void PlayerData::SetHardCurrency(int value) {
  hardCurrency_ = SaturatedSum(value, 0);
  Save();
  hardCurrencyUpdated();
}

void PlayerData::SetPowerupsCount(int value) {
  visitorPatiencePowerUpCount_ = SaturatedSum(value, 0);
  Save();
}

int& PlayerData::SelectBoosterEntity(BoosterType type) {
  switch (type) {
    case BoosterType::CHARGE_UP: return chargeUpCount_;
    case BoosterType::SPEED_UP_SERVICES: return speedUpServiceCount_;
    case BoosterType::DOUBLE_UP_EARNINGS: return doubleUpEarningsCount_;
  }
  return defaultCount_;
}

void PlayerData::AddCompletedTutorialBlock(const std::string& id) {
  completedTutorialBlocks_.push_back(id);
  Save();
}

bool PlayerData::TutorialBlockCompleted(std::string_view id) const {
  return std::find(completedTutorialBlocks_.begin(), completedTutorialBlocks_.end(), id) !=
         completedTutorialBlocks_.end();
}

PlayerData::Upgrade* PlayerData::GetUpgrade(UpgradeType type) {
  auto it = std::find_if(upgrades_.begin(), upgrades_.end(), [type](const Upgrade& u) { return u.UpgradeType() == type; });
  return it == upgrades_.end() ? nullptr : &*it;
}

}  // namespace pawlish
