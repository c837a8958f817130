/*
 * Answers questions about prices, durations, revenue and unlock levels from the loaded
 * configuration record, without changing it. Answers that depend on an upgrade get the player's
 * level through upgradeLevelOf, and EntryAtLevel turns it into one entry of the matching ladder.
 * The others scan a list for the first matching entry. Missing or short content yields a fallback
 * such as 0, -1, null or the last entry, so callers get a usable answer instead of an exception.
 */
#include "game/progress/GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

// Gives a pointer into the list itself, or null when nothing matches, so changing the list can
// leave the result dangling. With duplicate entries the first one wins. The front() in the return
// type is never evaluated, so an empty list is fine.
template <class List, class Pred>
auto FindFirst(const List& list, Pred pred) -> decltype(&list.front()) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? nullptr : &*it;
}

template <class Ladder>
void AppendLadder(std::vector<const UpgradeConfig*>& out, const Ladder& ladder) {
  // The loop variable must stay a reference: the stored addresses have to be those of the ladder's
  // own entries, not of a copy that dies with each pass.
  for (const auto& entry : ladder) out.push_back(&entry);
}

}  // namespace

// Calling an empty std::function throws, so an uninstalled lookup is tested first and reads as
// level 0.
int GameData::UpgradeLevel(pawlish::UpgradeType type) const { return upgradeLevelOf ? upgradeLevelOf(type) : 0; }

template <class Entry>
const Entry& GameData::EntryAtLevel(const std::vector<Entry>& ladder, pawlish::UpgradeType type) const {
  // Static, because the function returns a reference that must outlive the call; there is one
  // blank per entry type.
  static const Entry BLANK{};
  const int level = UpgradeLevel(type);
  // Has to come before the clamp: an empty ladder would make last -1, and std::clamp is undefined
  // when its upper bound is below its lower one.
  if (ladder.empty()) {
    Log::Error(std::string("gameData: the ") + ToString(type) + " ladder is empty");
    return BLANK;
  }
  const int last = static_cast<int>(ladder.size()) - 1;
  // With a ladder of 4 entries last is 3, so level 6 logs and reads entry 3, while level -1 logs
  // and reads entry 0.
  if (level < 0 || level > last) {
    Log::Error(std::string("gameData: ") + ToString(type) + " level " + std::to_string(level) +
               " is outside its ladder of " + std::to_string(ladder.size()) + " entries; using entry " +
               std::to_string(std::clamp(level, 0, last)));
  }
  return ladder[static_cast<size_t>(std::clamp(level, 0, last))];
}

const BathUpgradesConfig& GameData::CurrentBath() const {
  return EntryAtLevel(bathUpgradesConfig, pawlish::UpgradeType::Bath);
}
const GroomingTableUpgradesConfig& GameData::CurrentGroomingTable() const {
  return EntryAtLevel(groomingTableUpgradesConfig, pawlish::UpgradeType::GroomingTable);
}
const GroomingStyleUpgradesConfig& GameData::CurrentGroomingStyle() const {
  return EntryAtLevel(groomingStyleUpgradesConfig, pawlish::UpgradeType::GroomingStyle);
}
const FoodDispenserUpgradesConfig& GameData::CurrentFoodDispenser() const {
  return EntryAtLevel(foodDispenserUpgradesConfig, pawlish::UpgradeType::FoodDispenser);
}
const PetFoodUpgradesConfig& GameData::CurrentPetFood() const {
  return EntryAtLevel(petFoodUpgradesConfig, pawlish::UpgradeType::PetFood);
}
const ToysUpgradesConfig& GameData::CurrentToys() const {
  return EntryAtLevel(toysUpgradesConfig, pawlish::UpgradeType::Toys);
}

// The three toy items share one price, the revenue of the current toys entry. A value outside the
// cases logs an error and costs 0.
int GameData::GetItemPrice(ItemType item) const {
  switch (item) {
    case ItemType::ITEM_1:
    case ItemType::ITEM_2:
    case ItemType::ITEM_3: return CurrentToys().revenue;
    case ItemType::FOOD: return CurrentPetFood().revenue;
  }
  Log::Error(std::string("There is no foreseen price for ") + ToString(item));
  return 0;
}

// Adds the service's listed price to the part earned by upgrades. A listed price of 10 with a
// grooming style revenue of 5 gives 15; a bath gets no upgrade part. A service without a listed
// price still charges the upgrade part.
int GameData::GetServicePrice(ServiceType service) const {
  const auto* entry = FindFirst(servicePrices, [&](const ServicePriceEntity& e) { return e.serviceType == service; });
  return (entry ? entry->price : 0) + GetServicePriceForItems(service);
}

int GameData::GetServicePriceForItems(ServiceType service) const {
  switch (service) {
    case ServiceType::GROOMING1:
    case ServiceType::GROOMING2: return CurrentGroomingStyle().revenue;
    case ServiceType::BATH: return 0;
  }
  return 0;
}

// Levels count from 0. With coefficients 1.5, 1.0 and 0.5, level 1 gives 1.0, while level 3 and
// level -1 both log and give the last one, 0.5.
float GameData::GetPaymentCoefficient(int level) const {
  if (level >= 0 && level < static_cast<int>(paymentCoefficients.size()))
    return paymentCoefficients[static_cast<size_t>(level)];
  // A visitor must never pay nothing (or crash the payment) because the content is short.
  const float fallback = paymentCoefficients.empty() ? 1.0f : paymentCoefficients.back();
  Log::Error("gameData: no payment coefficient for patience level " + std::to_string(level) + "; using " +
             std::to_string(fallback));
  return fallback;
}

// The entry's speed is handed out unchanged as the duration, so a smaller number means a quicker
// service. Grooming time depends on the table, whereas grooming revenue depends on the style.
float GameData::GetServiceDuration(ServiceType service) const {
  switch (service) {
    case ServiceType::GROOMING1:
    case ServiceType::GROOMING2: return CurrentGroomingTable().speed;
    case ServiceType::BATH: return CurrentBath().speed;
  }
  return 0.0f;
}

float GameData::GetFoodDispenserDuration() const { return CurrentFoodDispenser().speed; }

// Each ladder holds its own entry type, so the result points at their common base instead of
// copying, which would slice the entries.
std::vector<const UpgradeConfig*> GameData::GetUpgradeConfigsByType(pawlish::UpgradeType type) const {
  std::vector<const UpgradeConfig*> out;
  switch (type) {
    case pawlish::UpgradeType::Bath: AppendLadder(out, bathUpgradesConfig); break;
    case pawlish::UpgradeType::GroomingTable: AppendLadder(out, groomingTableUpgradesConfig); break;
    case pawlish::UpgradeType::GroomingStyle: AppendLadder(out, groomingStyleUpgradesConfig); break;
    case pawlish::UpgradeType::FoodDispenser: AppendLadder(out, foodDispenserUpgradesConfig); break;
    case pawlish::UpgradeType::PetFood: AppendLadder(out, petFoodUpgradesConfig); break;
    case pawlish::UpgradeType::Toys: AppendLadder(out, toysUpgradesConfig); break;
  }
  return out;
}

// Charges for each started unit of time, but at least the minimal price. With the defaults (30
// minutes, 2 per unit, minimum 2), 45 minutes is 1.5 units, rounded up to 2, and costs 4; 10
// minutes is one unit and costs 2.
int GameData::UpgradeSpeedUpCost(float minutesLeft) const {
  if (upgradeSpeedUpUnitMinutes <= 0) {
    Log::Error("gameData: upgradeSpeedUpUnitMinutes must be positive; charging the minimal price");
    return upgradeSpeedUpMinimalPrice;
  }
  const double units = std::ceil(static_cast<double>(minutesLeft / static_cast<float>(upgradeSpeedUpUnitMinutes)));
  const double price = units * upgradeSpeedUpUnitPrice;
  if (!(price > upgradeSpeedUpMinimalPrice)) return upgradeSpeedUpMinimalPrice;  // NaN included
  // Converting a double beyond the int range is undefined, so the price is capped while it is
  // still a double.
  return price >= INT_MAX ? INT_MAX : static_cast<int>(price);
}

const IAPBundle* GameData::GetIAPBundle(const std::string& shopId) const {
  return FindFirst(iAPBundles, [&](const IAPBundle& b) { return b.shopId == shopId; });
}

// An entry whose title is empty gives an empty string, not nullopt, so the two cases stay
// distinguishable.
std::optional<std::string> GameData::GetNotificationTitle(NotificationType type) const {
  const auto* n = FindFirst(notificationTexts, [&](const NotificationData& d) { return d.notificationType == type; });
  return n ? std::optional<std::string>(n->notificationTitle) : std::nullopt;
}

std::optional<std::string> GameData::GetNotificationText(NotificationType type) const {
  const auto* n = FindFirst(notificationTexts, [&](const NotificationData& d) { return d.notificationType == type; });
  return n ? std::optional<std::string>(n->notificationText) : std::nullopt;
}

const BoosterInfo* GameData::GetBoosterInfo(BoosterType type) const {
  return FindFirst(boosterInfos, [&](const BoosterInfo& b) { return b.boosterType == type; });
}

int GameData::GetUnlockLevelIndexForBooster(BoosterType type) const {
  const auto* info = GetBoosterInfo(type);
  // levelToUnlock counts from 1 and the index from 0, so level 6 becomes index 5.
  return info ? info->levelToUnlock - 1 : -1;
}

const PowerUpInfo* GameData::GetPowerUpInfo(PowerUpType type) const {
  return FindFirst(powerUpInfos, [&](const PowerUpInfo& p) { return p.powerUpType == type; });
}

int GameData::GetUnlockLevelIndexForPowerup(PowerUpType type) const {
  const auto* info = GetPowerUpInfo(type);
  return info ? info->levelToUnlock - 1 : -1;
}

// An animal without an entry earns 0, and nothing is logged.
int GameData::GetPetRevenue(AnimalType animal) const {
  const auto* entry = FindFirst(petsRevenue, [&](const PetRevenue& r) { return r.animalType == animal; });
  return entry ? entry->revenue : 0;
}

}  // namespace pawlish
