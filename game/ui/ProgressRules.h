#pragma once
// The save record's offer and reward rules that the screens ask before they queue or show
// something: daily reward, idle income, the starter and winner packs,
// the advert offer and accepting a gift.  They read and write PlayerData through
// its accessors, on the device clock and the configuration of the current game.  The upgrade
// rules belong to PlayerData.
#include "engine/core/DateTime.h"

namespace pawlish {

class PlayerData;
struct Gift;

class ProgressRules {
 public:
  static DateTime Now();

  // Due on the device clock, and at least two levels won.
  static bool DailyRewardAvailable();
  // The streak moves on (held at the last configured day) and the next reward is due one day
  // after this one was, not one day from now.
  static void CollectDailyReward();
  // A missed day becomes collectable now, the streak kept.
  static void SaveStreak();
  // Back to day 1; the due time stays where it was.
  static void LoseStreak();
  // Restarts the income timer; the coins are paid by the caller.
  static void CollectIdleEarning();

  static bool StarterPackAvailableForActivation();
  // Starts the offer's clock once per record.
  static void TryActivateStarterPackTimer();
  static bool StarterPackAvailableForPurchase();
  static bool StarterPackLastChanceAvailable();
  static bool WinnerPackAvailable();

  static bool RewardAdAvailableByTime();
  // The gem advert was watched: the next one in rewardAdHoursInterval hours.
  static void CollectRewardAd();

  // Pays the gift's contents and records its name, in one saved change.
  static void AcceptGift(const Gift& gift);
};

}  // namespace pawlish
