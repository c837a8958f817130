#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/LevelsSetData.h"
#include "game/progress/GameDataRecords.h"
#include "game/progress/GameDataUpgradeConfig.h"

namespace pawlish {

// The one configuration record: every tuning value of the game.  The fields are stored in this
// order in the configuration document; the defaults are those of a fresh record, the real values
// come from content/gamedata.json.  Queries never change the record.
struct GameData {
  std::string version;  // "major.minor"

  // Levels
  LevelsSetData mainLevelsSet;
  LevelsSetData loopedLevelsSet;

  // Prices
  std::vector<ServicePriceEntity> servicePrices;
  std::vector<float> paymentCoefficients;  // per patience level, green first

  // Gifts
  int oneGiftLevelStep = 0;
  std::vector<Gift> gifts;

  // Upgrades
  int upgradeSpeedUpMinimalPrice = 2;
  int upgradeSpeedUpUnitPrice = 2;
  int upgradeSpeedUpUnitMinutes = 30;
  int upgradeAdSpeedUpInstantTresholdMinutes = 5;
  std::string bathDescription;
  std::vector<BathUpgradesConfig> bathUpgradesConfig;
  std::string groomingTableDescription;
  std::vector<GroomingTableUpgradesConfig> groomingTableUpgradesConfig;
  std::string groomingStyleDescription;
  std::vector<GroomingStyleUpgradesConfig> groomingStyleUpgradesConfig;
  std::string foodDispenserDescription;
  std::vector<FoodDispenserUpgradesConfig> foodDispenserUpgradesConfig;
  std::string petFoodDescription;
  std::vector<PetFoodUpgradesConfig> petFoodUpgradesConfig;
  std::string toysDescription;
  std::vector<ToysUpgradesConfig> toysUpgradesConfig;

  // Daily Rewards
  std::vector<DailyReward> dailyRewards;  // day 1 first

  // Reward Ad
  int rewardAdAvailableLevel = 6;
  int rewardAdGems = 3;
  int rewardAdHoursInterval = 4;

  // Auto-Income
  int hoursAutoIncome = 0;
  int minutesAutoIncome = 0;  // 0 to 59
  int goldAmountAutoIcome = 0;

  // Lives
  int maxLives = 5;
  int minutesToRegenerateOneLife = 1;
  int gemsToRegenerateAllLives = 10;

  // Continue (Second chance)
  int continueGemCost = 10;

  // Ads
  int gemsAmountAddedByRewardedVideo = 5;

  // IAP Bundles
  std::vector<IAPBundle> iAPBundles;

  // IAP Packs Settings
  int starterPackAppearLevel = 6;
  int starterPackAvailabilityDuration = 24;  // hours
  int starterPackLastChanceAvailabilityDuration = 24;  // hours
  int starterPackLoginShowPeriodicity = 1;
  int winnerPackAppearLevel = 14;
  int winnerPackConsequentAppearOffset = 4;

  // Boosters
  std::vector<BoosterInfo> boosterInfos;

  // Powerups
  std::vector<PowerUpInfo> powerUpInfos;

  // Notification texts
  std::vector<NotificationData> notificationTexts;

  // Other
  std::vector<PetRevenue> petsRevenue;
  int revenuePerLike = 2;
  int revenuePerSmile = 4;
  int revenuePerAdditionalLevelGoal = 50;
  float speedUpCoefficient = 0.5f;
  float minimalServiceDuration = 2.0f;
  std::string playStoreLink;
  float tutorialServiceSpeedUpCoefficient = 0.2f;

  // Not stored: the player's current level of an upgrade kind, which indexes its ladder.  The
  // save record installs it; unset, every kind reads as level 0.
  std::function<int(pawlish::UpgradeType)> upgradeLevelOf;

  int MainLevelsCount() const { return static_cast<int>(mainLevelsSet.levelsOrder.size()); }

  int GetItemPrice(ItemType item) const;
  int GetServicePrice(ServiceType service) const;
  int GetServicePriceForItems(ServiceType service) const;
  float GetPaymentCoefficient(int level) const;
  float GetServiceDuration(ServiceType service) const;
  float GetFoodDispenserDuration() const;
  // The ladder of that kind in its order; empty for an unknown kind.  The pointers stay valid
  // until the record is next overwritten.
  std::vector<const UpgradeConfig*> GetUpgradeConfigsByType(pawlish::UpgradeType type) const;
  int UpgradeSpeedUpCost(float minutesLeft) const;

  int GetAutoIncomeDurationInSeconds() const { return hoursAutoIncome * 3600 + minutesAutoIncome * 60; }
  int GetGoldAmountAutoIcome() const { return goldAmountAutoIcome; }
  int GetMaxLives() const { return maxLives; }
  int GetSecondsToRegenerateLife() const { return minutesToRegenerateOneLife * 60; }
  int GetGemsCountToRegenerateAllLives() const { return gemsToRegenerateAllLives; }
  int GetContinueGemCost() const { return continueGemCost; }
  int GetGemsForRewardedVideo() const { return gemsAmountAddedByRewardedVideo; }

  // Null when there is no such entry.
  const IAPBundle* GetIAPBundle(const std::string& shopId) const;
  std::optional<std::string> GetNotificationTitle(NotificationType type) const;
  std::optional<std::string> GetNotificationText(NotificationType type) const;
  const BoosterInfo* GetBoosterInfo(BoosterType type) const;
  int GetUnlockLevelIndexForBooster(BoosterType type) const;  // 0-based; -1 without an entry
  const PowerUpInfo* GetPowerUpInfo(PowerUpType type) const;
  int GetUnlockLevelIndexForPowerup(PowerUpType type) const;  // 0-based; -1 without an entry
  int GetPetRevenue(AnimalType animal) const;

  int GetRevenuePerLike() const { return revenuePerLike; }
  int GetRevenuePerSmile() const { return revenuePerSmile; }
  int GetRevenuePerAdditionalLevelGoal() const { return revenuePerAdditionalLevelGoal; }
  float GetSpeedUpCoefficient() const { return speedUpCoefficient; }
  float GetMinimalServiceDuration() const { return minimalServiceDuration; }
  float GetTutorialServiceSpeedUpCoefficient() const { return tutorialServiceSpeedUpCoefficient; }
  const std::string& GetPlayStoreLink() const { return playStoreLink; }

  // The ladder entry at the player's current level of its kind.  A level past the end of the
  // ladder (content changed under a save) reads the last entry and logs; an empty ladder reads a
  // blank entry.
  const BathUpgradesConfig& CurrentBath() const;
  const GroomingTableUpgradesConfig& CurrentGroomingTable() const;
  const GroomingStyleUpgradesConfig& CurrentGroomingStyle() const;
  const FoodDispenserUpgradesConfig& CurrentFoodDispenser() const;
  const PetFoodUpgradesConfig& CurrentPetFood() const;
  const ToysUpgradesConfig& CurrentToys() const;

  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("mainLevelsSet", mainLevelsSet);
    v("loopedLevelsSet", loopedLevelsSet);
    v("servicePrices", servicePrices);
    v("paymentCoefficients", paymentCoefficients);
    v("oneGiftLevelStep", oneGiftLevelStep);
    v("gifts", gifts);
    v("upgradeSpeedUpMinimalPrice", upgradeSpeedUpMinimalPrice);
    v("upgradeSpeedUpUnitPrice", upgradeSpeedUpUnitPrice);
    v("upgradeSpeedUpUnitMinutes", upgradeSpeedUpUnitMinutes);
    v("upgradeAdSpeedUpInstantTresholdMinutes", upgradeAdSpeedUpInstantTresholdMinutes);
    v("bathDescription", bathDescription);
    v("bathUpgradesConfig", bathUpgradesConfig);
    v("groomingTableDescription", groomingTableDescription);
    v("groomingTableUpgradesConfig", groomingTableUpgradesConfig);
    v("groomingStyleDescription", groomingStyleDescription);
    v("groomingStyleUpgradesConfig", groomingStyleUpgradesConfig);
    v("foodDispenserDescription", foodDispenserDescription);
    v("foodDispenserUpgradesConfig", foodDispenserUpgradesConfig);
    v("petFoodDescription", petFoodDescription);
    v("petFoodUpgradesConfig", petFoodUpgradesConfig);
    v("toysDescription", toysDescription);
    v("toysUpgradesConfig", toysUpgradesConfig);
    v("dailyRewards", dailyRewards);
    v("rewardAdAvailableLevel", rewardAdAvailableLevel);
    v("rewardAdGems", rewardAdGems);
    v("rewardAdHoursInterval", rewardAdHoursInterval);
    v("hoursAutoIncome", hoursAutoIncome);
    v("minutesAutoIncome", minutesAutoIncome);
    v("goldAmountAutoIcome", goldAmountAutoIcome);
    v("maxLives", maxLives);
    v("minutesToRegenerateOneLife", minutesToRegenerateOneLife);
    v("gemsToRegenerateAllLives", gemsToRegenerateAllLives);
    v("continueGemCost", continueGemCost);
    v("gemsAmountAddedByRewardedVideo", gemsAmountAddedByRewardedVideo);
    v("iAPBundles", iAPBundles);
    v("starterPackAppearLevel", starterPackAppearLevel);
    v("starterPackAvailabilityDuration", starterPackAvailabilityDuration);
    v("starterPackLastChanceAvailabilityDuration", starterPackLastChanceAvailabilityDuration);
    v("starterPackLoginShowPeriodicity", starterPackLoginShowPeriodicity);
    v("winnerPackAppearLevel", winnerPackAppearLevel);
    v("winnerPackConsequentAppearOffset", winnerPackConsequentAppearOffset);
    v("boosterInfos", boosterInfos);
    v("powerUpInfos", powerUpInfos);
    v("notificationTexts", notificationTexts);
    v("petsRevenue", petsRevenue);
    v("revenuePerLike", revenuePerLike);
    v("revenuePerSmile", revenuePerSmile);
    v("revenuePerAdditionalLevelGoal", revenuePerAdditionalLevelGoal);
    v("speedUpCoefficient", speedUpCoefficient);
    v("minimalServiceDuration", minimalServiceDuration);
    v("playStoreLink", playStoreLink);
    v("tutorialServiceSpeedUpCoefficient", tutorialServiceSpeedUpCoefficient);
  }

  // Every picture field of the record, with a label naming where it sits, for reference checks.
  template <class F>
  void Pictures(F&& f) {
    PicturesOf("bathUpgradesConfig", bathUpgradesConfig, f);
    PicturesOf("groomingTableUpgradesConfig", groomingTableUpgradesConfig, f);
    PicturesOf("groomingStyleUpgradesConfig", groomingStyleUpgradesConfig, f);
    PicturesOf("foodDispenserUpgradesConfig", foodDispenserUpgradesConfig, f);
    PicturesOf("petFoodUpgradesConfig", petFoodUpgradesConfig, f);
    PicturesOf("toysUpgradesConfig", toysUpgradesConfig, f);
  }

 private:
  template <class Ladder, class F>
  static void PicturesOf(const char* ladderName, Ladder& ladder, F& f) {
    for (size_t i = 0; i < ladder.size(); ++i) {
      const std::string prefix = std::string(ladderName) + "[" + std::to_string(i) + "].";
      ladder[i].Pictures([&](const char* key, std::string& picture) { f(prefix + key, picture); });
    }
  }
  int UpgradeLevel(pawlish::UpgradeType type) const;
  template <class Entry>
  const Entry& EntryAtLevel(const std::vector<Entry>& ladder, pawlish::UpgradeType type) const;
};

}  // namespace pawlish
