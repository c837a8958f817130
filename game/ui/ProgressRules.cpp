#include "game/ui/ProgressRules.h"

#include <algorithm>
#include <vector>

#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

const GameData& Config() { return GameDataManager::Instance().gameData; }
PlayerData& Player() { return PlayerData::Instance(); }

constexpr UpgradeType UPGRADE_KINDS[] = {UpgradeType::Bath,          UpgradeType::GroomingTable,
                                         UpgradeType::GroomingStyle, UpgradeType::FoodDispenser,
                                         UpgradeType::PetFood,       UpgradeType::Toys};

bool UpgradeAvailable(const std::vector<const UpgradeConfig*>& ladder, const UpgradeData& upgrade) {
  // A level outside the ladder (the load repairs it, content may change under it) offers nothing.
  if (upgrade.Level() < 0 || upgrade.Level() >= static_cast<int>(ladder.size()) - 1) return false;
  const int next = upgrade.Level() + 1;
  PlayerData& player = Player();
  const UpgradeConfig& entry = *ladder[static_cast<size_t>(next)];
  return player.CurrentLevelIndex() >= entry.levelAvailable && player.HardCurrency() >= entry.hardCurrency &&
         player.SoftCurrency() >= entry.softCurrency;
}

// While a kind is running every entry of it counts as had.
bool HasUpgrade(const UpgradeConfig& entry, int indexInLadder) {
  const UpgradeData* upgrade = Player().GetUpgrade(entry.UpgradeType());
  if (!upgrade) return false;
  return upgrade->Level() >= indexInLadder || ProgressRules::UpgradeInProgress(*upgrade);
}

}  // namespace

DateTime ProgressRules::Now() { return Game::Current().Clock().Now(); }

bool ProgressRules::DailyRewardAvailable() {
  PlayerData& player = Player();
  return Now() > player.NextDailyRewardGetTime() && player.CurrentLevelIndex() > 1;
}

void ProgressRules::CollectDailyReward() {
  PlayerData& player = Player();
  const int last = std::max(0, static_cast<int>(Config().dailyRewards.size()) - 1);
  player.SetDailyRewardStreak(std::min(player.DailyRewardStreak() + 1, last));
  player.SetNextDailyRewardGetTime(player.NextDailyRewardGetTime().AddSeconds(PlayerData::SECONDS_PER_DAY));
}

void ProgressRules::CollectIdleEarning() {
  Player().SetNextIdleEarningTime(Now().AddSeconds(Config().GetAutoIncomeDurationInSeconds()));
}

bool ProgressRules::StarterPackAvailableForActivation() {
  PlayerData& player = Player();
  return !player.StarterPackPurchased() && !player.StarterPackTimerActivated() &&
         player.CurrentLevelIndex() > Config().starterPackAppearLevel;
}

void ProgressRules::TryActivateStarterPackTimer() {
  PlayerData& player = Player();
  if (player.StarterPackTimerActivated()) return;
  player.SetStarterPackTimerActivated(true);
  player.SetStarterPackOfferEndTime(Now().AddHours(Config().starterPackAvailabilityDuration));
}

bool ProgressRules::StarterPackAvailableForPurchase() {
  PlayerData& player = Player();
  return !player.StarterPackPurchased() && player.StarterPackOfferEndTime() > Now();
}

bool ProgressRules::StarterPackLastChanceAvailable() {
  PlayerData& player = Player();
  const DateTime end = player.StarterPackOfferEndTime();
  const DateTime now = Now();
  return !player.StarterPackLastChanceUsed() && player.StarterPackTimerActivated() && end < now &&
         end.AddHours(Config().starterPackLastChanceAvailabilityDuration) > now;
}

bool ProgressRules::WinnerPackAvailable() {
  PlayerData& player = Player();
  const int level = player.CurrentLevelIndex();
  const int lastShown = player.WinnerPackLastShown();
  return level > Config().winnerPackAppearLevel &&
         (lastShown == 0 || level == lastShown + Config().winnerPackConsequentAppearOffset);
}

bool ProgressRules::UpgradeInProgress(const UpgradeData& upgrade) {
  return upgrade.GetTime().Civil().year <= Now().Civil().year + 1;
}

bool ProgressRules::UpgradeReady(const UpgradeData& upgrade) {
  // The time comparison first: it is cheap, and false for every upgrade not running.
  const DateTime getTime = upgrade.GetTime();
  return Now() >= getTime && UpgradeInProgress(upgrade);
}

bool ProgressRules::HasReadyUpgrades() {
  const auto& upgrades = Player().Upgrades();
  return std::any_of(upgrades.begin(), upgrades.end(), [](const UpgradeData& u) { return UpgradeReady(u); });
}

bool ProgressRules::HasAvailableUpgrades() {
  for (UpgradeType kind : UPGRADE_KINDS) {
    const UpgradeData* upgrade = Player().GetUpgrade(kind);
    if (upgrade && UpgradeAvailable(Config().GetUpgradeConfigsByType(kind), *upgrade)) return true;
  }
  return false;
}

const UpgradeConfig* ProgressRules::RecommendedUpgrade() {
  struct Candidate {
    const UpgradeConfig* entry;
    int index;
  };
  std::vector<Candidate> candidates;
  for (UpgradeType kind : UPGRADE_KINDS) {
    const auto ladder = Config().GetUpgradeConfigsByType(kind);
    for (size_t i = 0; i < ladder.size(); ++i)
      if (ladder[i]->recommendOrder > 0) candidates.push_back({ladder[i], static_cast<int>(i)});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.entry->recommendOrder < b.entry->recommendOrder;
  });
  for (const Candidate& c : candidates)
    if (!HasUpgrade(*c.entry, c.index)) return c.entry;
  return nullptr;
}

bool ProgressRules::RewardAdAvailableByTime() { return Now() > Player().NextRewardAdAvailable(); }

void ProgressRules::AcceptGift(const Gift& gift) {
  PlayerData& player = Player();
  player.AddSoftCurrency(gift.goldAmount);
  player.AddHardCurrency(gift.gemsAmount);
  for (const BoosterPack& pack : gift.boosters) player.AddBoosterCount(pack.boosterType, pack.amount);
  for (const PowerUpPack& pack : gift.powerUpPacks)
    if (pack.powerUpType == PowerUpType::VisitorsPatience) player.SetPowerupsCount(PlayerData::SaturatedSum(player.PowerupsCount(), pack.amount));
  player.ReceivedGifts().push_back(gift.giftName);
  player.Save();
}

}  // namespace pawlish
