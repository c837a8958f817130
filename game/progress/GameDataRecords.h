#pragma once
// The small value records of the configuration: prices, revenues, rewards, texts, booster and
// power-up settings and purchasable bundles.  Field names are the document's keys.
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace pawlish {

struct ServicePriceEntity {
  ServiceType serviceType = ServiceType::GROOMING1;
  int price = 0;  // coins

  template <class V>
  void Fields(V& v) {
    v("serviceType", serviceType);
    v("price", price);
  }
};

struct PetRevenue {
  AnimalType animalType = AnimalType::None;
  int revenue = 0;  // coins

  template <class V>
  void Fields(V& v) {
    v("animalType", animalType);
    v("revenue", revenue);
  }
};

struct BoosterPack {
  BoosterType boosterType = BoosterType::CHARGE_UP;
  int amount = 0;

  template <class V>
  void Fields(V& v) {
    v("boosterType", boosterType);
    v("amount", amount);
  }
};

struct PowerUpPack {
  PowerUpType powerUpType = PowerUpType::VisitorsPatience;
  int amount = 0;

  template <class V>
  void Fields(V& v) {
    v("powerUpType", powerUpType);
    v("amount", amount);
  }
};

struct Gift {
  std::string giftName;  // the key the save record remembers, so names are distinct
  int goldAmount = 0;
  int gemsAmount = 0;
  std::vector<BoosterPack> boosters;
  std::vector<PowerUpPack> powerUpPacks;

  // Content items with a positive amount: one cell each on the gift screen.
  int GetGiftsCount() const {
    int count = (gemsAmount > 0 ? 1 : 0) + (goldAmount > 0 ? 1 : 0);
    for (const auto& b : boosters) count += b.amount > 0 ? 1 : 0;
    for (const auto& p : powerUpPacks) count += p.amount > 0 ? 1 : 0;
    return count;
  }

  template <class V>
  void Fields(V& v) {
    v("giftName", giftName);
    v("goldAmount", goldAmount);
    v("gemsAmount", gemsAmount);
    v("boosters", boosters);
    v("powerUpPacks", powerUpPacks);
  }
};

struct DailyReward {
  int softCurrencyAmount = 0;  // coins
  int hardCurrencyAmount = 0;  // gems

  template <class V>
  void Fields(V& v) {
    v("softCurrencyAmount", softCurrencyAmount);
    v("hardCurrencyAmount", hardCurrencyAmount);
  }
};

struct NotificationData {
  NotificationType notificationType = NotificationType::UpgradeReady;
  std::string notificationTitle;
  std::string notificationText;

  template <class V>
  void Fields(V& v) {
    v("notificationType", notificationType);
    v("notificationTitle", notificationTitle);
    v("notificationText", notificationText);
  }
};

struct BoosterInfo {
  BoosterType boosterType = BoosterType::CHARGE_UP;
  int levelToUnlock = 0;  // 1-based level number
  int gemsPrice = 10;
  int purchaseCount = 3;  // boosters per gem purchase

  template <class V>
  void Fields(V& v) {
    v("boosterType", boosterType);
    v("levelToUnlock", levelToUnlock);
    v("gemsPrice", gemsPrice);
    v("purchaseCount", purchaseCount);
  }
};

struct PowerUpInfo {
  PowerUpType powerUpType = PowerUpType::VisitorsPatience;
  int levelToUnlock = 0;  // 1-based level number
  int gemsPrice = 10;
  int purchaseCount = 3;

  template <class V>
  void Fields(V& v) {
    v("powerUpType", powerUpType);
    v("levelToUnlock", levelToUnlock);
    v("gemsPrice", gemsPrice);
    v("purchaseCount", purchaseCount);
  }
};

struct IAPPrice {
  CurrencyType currencyType = CurrencyType::SoftCurrency;
  // Whole coins or gems; for real money the reference price shown before the store answers.
  float price = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("currencyType", currencyType);
    v("price", price);
  }
};

// When a bundle is offered.  Carried for the store tools; the game does not act on it.
enum class AvailabilityType : int {
  Always = 0,
  AfterLevel = 1,
  AfterLevelForXHours = 2,
  AfterLevelOneTimeOffer = 3,
};
template <>
struct EnumTable<AvailabilityType> {
  using enum AvailabilityType;
  static constexpr EnumEntry<AvailabilityType> entries[] = {
      {Always, "Always"}, {AfterLevel, "AfterLevel"}, {AfterLevelForXHours, "AfterLevelForXHours"},
      {AfterLevelOneTimeOffer, "AfterLevelOneTimeOffer"},
  };
};

struct AvailabilityTiming {
  AvailabilityType availabilityType = AvailabilityType::Always;
  int level = 1;
  int hours = 0;  // only for AfterLevelForXHours

  template <class V>
  void Fields(V& v) {
    v("availabilityType", availabilityType);
    v("level", level);
    v("hours", hours);
  }
};

// A purchasable unit: a shop entry, the starter pack or the winner pack, keyed by shopId (also
// the store's product identifier).
struct IAPBundle {
  std::string shopId;
  std::string bundleName;
  int coinsAmount = 0;
  int gemsAmount = 0;
  int infiniteLivesTime = 0;  // hours
  std::vector<BoosterPack> boosters;
  std::vector<PowerUpPack> powerUps;
  IAPPrice bundlePrice;
  // Carried for the store tools; the game does not act on these three.
  int bundleDiscount = 0;       // percent
  int availabilityAmount = 0;   // -1: unlimited
  AvailabilityTiming availabilityTiming;

  template <class V>
  void Fields(V& v) {
    v("shopId", shopId);
    v("bundleName", bundleName);
    v("coinsAmount", coinsAmount);
    v("gemsAmount", gemsAmount);
    v("infiniteLivesTime", infiniteLivesTime);
    v("boosters", boosters);
    v("powerUps", powerUps);
    v("bundlePrice", bundlePrice);
    v("bundleDiscount", bundleDiscount);
    v("availabilityAmount", availabilityAmount);
    v("availabilityTiming", availabilityTiming);
  }
};

}  // namespace pawlish
