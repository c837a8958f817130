/*
 * Answers which offers and rewards are due and moves their timers on. The class holds no state:
 * each call reads the player's record, the configuration and the game clock afresh. The
 * availability checks change nothing, so a caller asks first and then calls the matching collect
 * or activate method, which does not repeat the whole check.
 */
#include "game/ui/ProgressRules.h"

#include <algorithm>

#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

const GameData& Config() { return GameDataManager::Instance().gameData; }
PlayerData& Player() { return PlayerData::Instance(); }

}  // namespace

DateTime ProgressRules::Now() { return Game::Current().Clock().Now(); }

bool ProgressRules::DailyRewardAvailable() {
  PlayerData& player = Player();
  return Now() > player.NextDailyRewardGetTime() && player.CurrentLevelIndex() > 1;
}

void ProgressRules::CollectDailyReward() {
  PlayerData& player = Player();
  // The size is cast to int before 1 is taken off, so an empty list gives -1 and is raised to 0.
  // With seven rewards last is 6: a streak of 5 becomes 6, and 6 stays 6.
  const int last = std::max(0, static_cast<int>(Config().dailyRewards.size()) - 1);
  player.SetDailyRewardStreak(std::min(player.DailyRewardStreak() + 1, last));
  player.SetNextDailyRewardGetTime(player.NextDailyRewardGetTime().AddSeconds(PlayerData::SECONDS_PER_DAY));
}

void ProgressRules::SaveStreak() { Player().SetNextDailyRewardGetTime(Now()); }

void ProgressRules::LoseStreak() { Player().SetDailyRewardStreak(0); }

void ProgressRules::CollectIdleEarning() {
  // Counted from the moment of collecting, so time spent waiting past the due time earns no head
  // start.
  Player().SetNextIdleEarningTime(Now().AddSeconds(Config().GetAutoIncomeDurationInSeconds()));
}

bool ProgressRules::StarterPackAvailableForActivation() {
  PlayerData& player = Player();
  return !player.StarterPackPurchased() && !player.StarterPackTimerActivated() &&
         player.CurrentLevelIndex() > Config().starterPackAppearLevel;
}

void ProgressRules::TryActivateStarterPackTimer() {
  PlayerData& player = Player();
  // A second call must not push the end time further out.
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
  // Open strictly between the two times: with an end at 10:00 and a duration of 2 hours, 11:00
  // passes but 10:00 and 12:00 do not.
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

bool ProgressRules::RewardAdAvailableByTime() { return Now() > Player().NextRewardAdAvailable(); }

void ProgressRules::CollectRewardAd() {
  Player().SetNextRewardAdAvailable(Now().AddHours(Config().rewardAdHoursInterval));
}

void ProgressRules::AcceptGift(const Gift& gift) {
  PlayerData& player = Player();
  player.AddSoftCurrency(gift.goldAmount);
  player.AddHardCurrency(gift.gemsAmount);
  for (const BoosterPack& pack : gift.boosters) player.AddBoosterCount(pack.boosterType, pack.amount);
  for (const PowerUpPack& pack : gift.powerUpPacks)
    if (pack.powerUpType == PowerUpType::VisitorsPatience) player.SetPowerupsCount(PlayerData::SaturatedSum(player.PowerupsCount(), pack.amount));
  player.ReceivedGifts().push_back(gift.giftName);
  // The name was added straight to the record's list, so the save comes after it.
  player.Save();
}

}  // namespace pawlish
