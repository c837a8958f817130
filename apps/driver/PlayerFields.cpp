/*
 * Sets save-record fields from Json by name and reads part of the record back. A static table maps
 * a field name to a Setter closure, and small factories pair a PlayerData member setter with the
 * parser for its type, so a value of the wrong kind throws before that setter is called. Booster
 * counts and upgrades do not fit that pattern and bring closures of their own. The summary covers
 * fewer fields than can be set, but uses the same names for those it has.
 */
#include "apps/driver/PlayerFields.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "apps/driver/CommandArgs.h"
#include "game/core/EnumTable.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

using Setter = std::function<void(PlayerData&, const Json&, const std::string&)>;

// Tests the Json kind, not the value: 3 passes, while 3.0 is stored as a float and throws. No
// range is applied here.
int IntValue(const Json& value, const std::string& field) {
  if (!value.is_number_integer()) throw CommandError("\"" + field + "\" must be a whole number");
  return value.get<int>();
}

bool BoolValue(const Json& value, const std::string& field) {
  if (!value.is_boolean()) throw CommandError("\"" + field + "\" must be true or false");
  return value.get<bool>();
}

// The closure keeps just the member pointer. The record, the value and the name arrive with the
// call, and the name serves to word the error.
Setter Int(void (PlayerData::*set)(int)) {
  return [set](PlayerData& p, const Json& v, const std::string& f) { (p.*set)(IntValue(v, f)); };
}
Setter Bool(void (PlayerData::*set)(bool)) {
  return [set](PlayerData& p, const Json& v, const std::string& f) { (p.*set)(BoolValue(v, f)); };
}
Setter Time(void (PlayerData::*set)(DateTime)) {
  return [set](PlayerData& p, const Json& v, const std::string& f) { (p.*set)(TimeArg(v, "\"" + f + "\"")); };
}
// Booster counts have no saving setter; they are saved here like the next change would.
Setter Booster(BoosterType type) {
  return [type](PlayerData& p, const Json& v, const std::string& f) {
    p.SetBoosterCount(type, IntValue(v, f));
    p.Save();
  };
}

// {"GroomingTable":1,"Bath":2}: station upgrade levels, each within its configured ladder.
void SetUpgrades(PlayerData& player, const Json& value, const std::string& field) {
  if (!value.is_object()) throw CommandError("\"" + field + "\" must be an object of upgrade kinds and levels");
  std::vector<std::pair<UpgradeType, int>> levels;
  for (const auto& [name, level] : value.items()) {
    UpgradeType type{};
    if (!TryParse(name, type)) throw CommandError("\"" + name + "\" is not an upgrade kind");
    // The number of configs for the kind sets the limit, so with four configs levels 0 to 3 pass
    // and 4 throws.
    const int ladder = static_cast<int>(GameDataManager::Instance().gameData.GetUpgradeConfigsByType(type).size());
    if (!level.is_number_integer() || level.get<int>() < 0 || level.get<int>() >= ladder)
      throw CommandError("\"" + name + "\" must be a level from 0 to " + std::to_string(ladder - 1));
    // The loop that applies the levels dereferences GetUpgrade without a test, so a kind the
    // record lacks has to stop here.
    if (!player.GetUpgrade(type)) throw CommandError("the save record has no " + name + " upgrade");
    levels.emplace_back(type, level.get<int>());
  }
  // Checked first, so a bad entry changes nothing.
  for (const auto& [type, level] : levels) player.GetUpgrade(type)->SetLevel(level);
}

// Built on first use and shared afterwards. Lookup is exact, so a key keeps its stored spelling,
// odd casing included, as in nextRewardAdAvailabletime.
const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"soundsOff", Bool(&PlayerData::SetSoundsOff)},
      {"musicOff", Bool(&PlayerData::SetMusicOff)},
      {"currentLevelIndex", Int(&PlayerData::SetCurrentLevelIndex)},
      {"softCurrency", Int(&PlayerData::SetSoftCurrency)},
      {"hardCurrency", Int(&PlayerData::SetHardCurrency)},
      {"lives", Int(&PlayerData::SetLives)},
      {"nextLifeGetTime", Time(&PlayerData::SetNextLifeGetTime)},
      {"infiniteLivesUntilTime", Time(&PlayerData::SetInfiniteLivesUntilTime)},
      {"nextIdleEarningTime", Time(&PlayerData::SetNextIdleEarningTime)},
      {"visitorPatiencePowerUpCount", Int(&PlayerData::SetPowerupsCount)},
      {"chargeUpCount", Booster(BoosterType::CHARGE_UP)},
      {"speedUpServiceCount", Booster(BoosterType::SPEED_UP_SERVICES)},
      {"doubleUpEarningsCount", Booster(BoosterType::DOUBLE_UP_EARNINGS)},
      {"nextDailyRewardGetTime", Time(&PlayerData::SetNextDailyRewardGetTime)},
      {"dailyRewardStreak", Int(&PlayerData::SetDailyRewardStreak)},
      {"starterPackOfferEndTime", Time(&PlayerData::SetStarterPackOfferEndTime)},
      {"starterPackPurchased", Bool(&PlayerData::SetStarterPackPurchased)},
      {"starterPackTimerActivated", Bool(&PlayerData::SetStarterPackTimerActivated)},
      {"starterPackLoggedInTimes", Int(&PlayerData::SetStarterPackLoggedInTimes)},
      {"starterPackLastChanceUsed", Bool(&PlayerData::SetStarterPackLastChanceUsed)},
      {"winnerPackLastShown", Int(&PlayerData::SetWinnerPackLastShown)},
      {"nextRewardAdAvailabletime", Time(&PlayerData::SetNextRewardAdAvailable)},
      {"upgrades", SetUpgrades},
  };
  return setters;
}

}  // namespace

void SetPlayerField(PlayerData& player, const std::string& field, const Json& value) {
  auto it = Setters().find(field);
  if (it == Setters().end()) throw CommandError("unknown field \"" + field + "\"");
  // The name goes along so that the setter can quote it when it refuses the value.
  it->second(player, value, field);
}

// The upgrades object has kind names as keys and levels as values, the same shape that SetUpgrades
// takes.
Json PlayerSummary(PlayerData& player) {
  Json summary = Json::object();
  summary["currentLevelIndex"] = player.CurrentLevelIndex();
  summary["softCurrency"] = player.SoftCurrency();
  summary["hardCurrency"] = player.HardCurrency();
  summary["lives"] = player.Lives();
  summary["visitorPatiencePowerUpCount"] = player.PowerupsCount();
  Json upgrades = Json::object();
  for (const auto& upgrade : player.Upgrades()) upgrades[ToString(upgrade.UpgradeType())] = upgrade.Level();
  summary["upgrades"] = upgrades;
  return summary;
}

}  // namespace pawlish
