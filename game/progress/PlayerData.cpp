#include "game/progress/PlayerData.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {

Callback<> PlayerData::onDataLoaded;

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
  RepairDailyStreak();
  RepairUpgrades();
  WireUpgrades();
  onDataLoaded();
}

void PlayerData::ReadStored() {
  PrefStore& prefs = Game::Current().Prefs();
  if (!prefs.HasKey(PLAYER_DATA)) return;
  const std::string text = prefs.GetString(PLAYER_DATA);
  std::string error;
  std::optional<Json> json = ParseJson(text, &error);
  if (json && json->is_object()) {
    OverwriteRecord(*this, *json, PLAYER_DATA);
    return;
  }
  // The first repair saves, so keep the player's text where nothing overwrites it.
  prefs.SetString(PLAYER_DATA_UNREADABLE, text);
  Log::Error(std::string(PLAYER_DATA) + ": the stored record is " + (json ? "not a JSON object" : error) +
             "; kept it under \"" + PLAYER_DATA_UNREADABLE + "\" and started a fresh record");
}

void PlayerData::RepairStoredTimes() {
  RepairTimeTexts(*this, PLAYER_DATA);
  for (size_t i = 0; i < upgrades_.size(); ++i)
    RepairTimeTexts(upgrades_[i], std::string(PLAYER_DATA) + ".upgrades[" + std::to_string(i) + "]");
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
  currentLevelIndex_ = value;
  newLevelReached();
  Save();
}

void PlayerData::SetSoftCurrency(int value) {
  softCurrency_ = value;
  Save();
  softCurrencyUpdated();
}

void PlayerData::SetHardCurrency(int value) {
  hardCurrency_ = value;
  Save();
  hardCurrencyUpdated();
}

void PlayerData::SetPowerupsCount(int value) {
  visitorPatiencePowerUpCount_ = std::max(0, value);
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
