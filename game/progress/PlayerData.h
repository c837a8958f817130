#pragma once
// The player's save record: one JSON object under the preference key "playerData", loaded on
// first access and written whole after every change (booster counts ride on the next save).
// Points in time are stored as wall-clock texts in the device's regional format (TimeStrings).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/progress/UpgradeData.h"

namespace pawlish {

class UpgradeConfig;

// What the upgrades screen shows for one station kind: its ladder not open yet at this level, the
// next entry for sale, a delivery running (or ready), or the last entry reached.
enum class UpgradeState { Locked, Available, Delivery, Max };

class PlayerData {
 public:
  using Upgrade = UpgradeData;

  static constexpr const char* PLAYER_DATA = "playerData";
  // Where a stored record that does not load is kept before the backup's record, or a fresh one,
  // replaces it.
  static constexpr const char* PLAYER_DATA_UNREADABLE = "playerData.unreadable";
  static constexpr int SECONDS_PER_DAY = 86400;
  static constexpr int SECONDS_PER_HOUR = 3600;
  // Ceiling of every stored amount and counter (coins, gems, lives, boosters, power-ups, the level
  // index, the offer counters).  Twice it still fits an int, so a doubled reward on its way to
  // a setter cannot overflow either.
  static constexpr int MAX_AMOUNT = 999'999'999;
  // `a` + `b` held in 0..MAX_AMOUNT: the one place where amount arithmetic saturates.
  static int SaturatedSum(int64_t a, int64_t b);

  PlayerData() = default;
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // The current Game's record, loaded (and repaired) on first access.
  static PlayerData& Instance();

  void Load();
  void Save() const;

  // Settings and currencies.
  bool SoundsOff() const { return soundsOff_; }
  void SetSoundsOff(bool value);
  bool MusicOff() const { return musicOff_; }
  void SetMusicOff(bool value);
  int CurrentLevelIndex() const { return currentLevelIndex_; }
  void SetCurrentLevelIndex(int value);
  // Amounts and counters are held in 0..MAX_AMOUNT by their setters and adders.
  int SoftCurrency() const { return softCurrency_; }
  void SetSoftCurrency(int value);
  void AddSoftCurrency(int64_t delta) { SetSoftCurrency(SaturatedSum(softCurrency_, delta)); }
  int HardCurrency() const { return hardCurrency_; }
  void SetHardCurrency(int value);
  void AddHardCurrency(int64_t delta) { SetHardCurrency(SaturatedSum(hardCurrency_, delta)); }

  // Boosters and power-ups.  Booster counts are not saved by their own setters.
  int PowerupsCount() const { return visitorPatiencePowerUpCount_; }
  void SetPowerupsCount(int value);
  int BoosterCount(BoosterType type) { return SelectBoosterEntity(type); }
  void SetBoosterCount(BoosterType type, int value) { SelectBoosterEntity(type) = SaturatedSum(value, 0); }
  void AddBoosterCount(BoosterType type, int incrementValue) {
    int& count = SelectBoosterEntity(type);
    count = SaturatedSum(count, incrementValue);
  }

  // Tutorial blocks; adding does not check for duplicates.
  void AddCompletedTutorialBlock(const std::string& id);
  bool TutorialBlockCompleted(std::string_view id) const;
  const std::vector<std::string>& CompletedTutorialBlocks() const { return completedTutorialBlocks_; }

  std::vector<std::string>& ReceivedGifts() { return receivedGifts_; }

  // Upgrades: one per station kind after the load.  Null when the kind is missing.
  Upgrade* GetUpgrade(UpgradeType type);
  std::vector<Upgrade>& Upgrades() { return upgrades_; }
  void OnUpgradeStart(Upgrade& upgrade) { upgradeStart(upgrade); }
  void OnUpgradeComplete(Upgrade& upgrade) { upgradeComplete(upgrade); }
  // The next entry of `ladder` is open at this level and affordable; whether the kind is running
  // is not asked.
  bool UpgradeAvailable(const std::vector<const UpgradeConfig*>& ladder, const Upgrade& upgrade) const;
  bool HasAvailableUpgrades();
  bool HasReadyUpgrades() const;
  // Reached, or its kind is running: while a kind runs every entry of it counts as had.
  bool HasUpgrade(const UpgradeConfig& entry);
  // The lowest-ranked entry of a positive rank the player does not have; null if none.
  const UpgradeConfig* RecommendedUpgrade();
  UpgradeState StateOf(UpgradeType type);
  // Every frame: announces each upgrade that has become ready, once per run of the app, unless
  // deliveries are blocked; on the way it asks for the delivery through `offerDelivery`.
  void CheckReadyUpgrades();
  // Set by the tutorial while it holds deliveries back.  Not stored.
  bool deliveriesBlocked = false;
  // Installed by the screens: offer the delivery now if the main screen has been reached.
  std::function<void()> offerDelivery;

  // Lives, regenerated on the device clock whenever they are read.
  int MaxLivesCount() const;
  int LifeRegenerationSeconds() const;
  int Lives();
  void SetLives(int value);
  DateTime NextLifeGetTime() const;  // not set: the latest time
  void SetNextLifeGetTime(DateTime t);
  DateTime InfiniteLivesUntilTime() const;  // not set: the earliest time
  void SetInfiniteLivesUntilTime(DateTime t);
  bool FullLives() { return Lives() == MaxLivesCount(); }
  DateTime NextFullLivesTime();
  std::string TimeTillNextLife() const;  // "mm:ss"
  bool InfiniteLivesActive() const;
  void RestoreLivesToMax();
  void ActivateInfiniteLives(int hours);

  // Daily reward and auto income.
  DateTime NextDailyRewardGetTime() const;  // not set: the latest time
  void SetNextDailyRewardGetTime(DateTime t);
  int DailyRewardStreak() const { return dailyRewardStreak_; }
  void SetDailyRewardStreak(int value);
  DateTime NextIdleEarningTime();  // not set: set to now first, so a new player collects at once
  void SetNextIdleEarningTime(DateTime t);

  // Offer packs.
  DateTime StarterPackOfferEndTime() const;  // not set: the earliest time
  void SetStarterPackOfferEndTime(DateTime t);
  bool StarterPackPurchased() const { return starterPackPurchased_; }
  void SetStarterPackPurchased(bool value);
  bool StarterPackTimerActivated() const { return starterPackTimerActivated_; }
  void SetStarterPackTimerActivated(bool value);
  int StarterPackLoggedInTimes() const { return starterPackLoggedInTimes_; }
  void SetStarterPackLoggedInTimes(int value);
  bool StarterPackLastChanceUsed() const { return starterPackLastChanceUsed_; }
  void SetStarterPackLastChanceUsed(bool value);
  int WinnerPackLastShown() const { return winnerPackLastShown_; }
  void SetWinnerPackLastShown(int value);

  // Rewarded advert timing.
  DateTime NextRewardAdAvailable();  // not set: the earliest time, stored first
  void SetNextRewardAdAvailable(DateTime t);

  Callback<> newLevelReached;  // before the record is written
  Callback<> softCurrencyUpdated;
  Callback<> hardCurrencyUpdated;
  Callback<> onLivesChanged;
  Callback<bool> soundsOffStateChange;
  Callback<Upgrade&> upgradeStart;
  Callback<Upgrade&> upgradeComplete;
  Callback<Upgrade&> upgradeReady;
  // Raised after a saved change that moves a notified time (lives, daily reward, upgrades); the
  // local notification schedule subscribes and rebuilds itself.
  Callback<> notificationScheduleChanged;
  // At the end of every load.
  Callback<> onDataLoaded;

  template <class V>
  void Fields(V& v) {
    v("soundsOff", soundsOff_);
    v("musicOff", musicOff_);
    v("currentLevelIndex", currentLevelIndex_);
    v("softCurrency", softCurrency_);
    v("hardCurrency", hardCurrency_);
    v("lives", lives_);
    v("nextLifeGetTime", nextLifeGetTime_);
    v("infiniteLivesUntilTime", infiniteLivesUntilTime_);
    v("nextIdleEarningTime", nextIdleEarningTime_);
    v("visitorPatiencePowerUpCount", visitorPatiencePowerUpCount_);
    v("receivedGifts", receivedGifts_);
    v("upgrades", upgrades_);
    v("completedTutorialBlocks", completedTutorialBlocks_);
    v("chargeUpCount", chargeUpCount_);
    v("speedUpServiceCount", speedUpServiceCount_);
    v("doubleUpEarningsCount", doubleUpEarningsCount_);
    v("nextDailyRewardGetTime", nextDailyRewardGetTime_);
    v("dailyRewardStreak", dailyRewardStreak_);
    v("starterPackOfferEndTime", starterPackOfferEndTime_);
    v("starterPackPurchased", starterPackPurchased_);
    v("starterPackTimerActivated", starterPackTimerActivated_);
    v("starterPackLoggedInTimes", starterPackLoggedInTimes_);
    v("starterPackLastChanceUsed", starterPackLastChanceUsed_);
    v("winnerPackLastShown", winnerPackLastShown_);
    v("nextRewardAdAvailabletime", nextRewardAdAvailabletime_);
  }

 private:
  static DateTime Now();
  int& SelectBoosterEntity(BoosterType type);
  // A stored text that is not a JSON object is kept aside; the backup's record is read instead if
  // it loads, else the fresh values stay.
  void ReadStored();
  void RepairStoredTimes();
  void RepairAmounts();
  void RepairDailyStreak();
  void RepairUpgrades();
  void WireUpgrades();
  void RefreshNotifications() const { notificationScheduleChanged(); }

  bool soundsOff_ = false;
  bool musicOff_ = false;
  int currentLevelIndex_ = 0;
  int softCurrency_ = 0;
  int hardCurrency_ = 0;
  int lives_ = 5;
  std::string nextLifeGetTime_;
  std::string infiniteLivesUntilTime_;
  std::string nextIdleEarningTime_;
  int visitorPatiencePowerUpCount_ = 0;
  std::vector<std::string> receivedGifts_;
  std::vector<Upgrade> upgrades_;
  std::vector<std::string> completedTutorialBlocks_;
  int chargeUpCount_ = 0;
  int speedUpServiceCount_ = 0;
  int doubleUpEarningsCount_ = 0;
  std::string nextDailyRewardGetTime_;
  int dailyRewardStreak_ = -1;
  std::string starterPackOfferEndTime_;
  bool starterPackPurchased_ = false;
  bool starterPackTimerActivated_ = false;
  int starterPackLoggedInTimes_ = 0;
  bool starterPackLastChanceUsed_ = false;
  int winnerPackLastShown_ = 0;
  std::string nextRewardAdAvailabletime_;

  int defaultCount_ = 0;  // scratch booster count for other booster values; never stored
  bool loaded_ = false;
};

}  // namespace pawlish
