// Upgrade availability, recommendation and the readiness announcement.
#include <algorithm>

#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// The order matters: RecommendedUpgrade collects the kinds in this sequence, and its stable sort
// keeps it between entries with equal recommendOrder.
constexpr UpgradeType UPGRADE_KINDS[] = {UpgradeType::Bath,          UpgradeType::GroomingTable,
                                         UpgradeType::GroomingStyle, UpgradeType::FoodDispenser,
                                         UpgradeType::PetFood,       UpgradeType::Toys};

const GameData& Config() { return GameDataManager::Instance().gameData; }

}  // namespace

// A level is an index into the ladder, and the entry after it is the one on offer. With four
// entries, levels 0 to 2 can offer something and level 3 cannot. The size is cast to int before 1
// is subtracted, so an empty ladder gives -1 and returns false instead of wrapping around.
bool PlayerData::UpgradeAvailable(const std::vector<const UpgradeConfig*>& ladder, const Upgrade& upgrade) const {
  // A level outside the ladder (the load repairs it, content may change under it) offers nothing.
  if (upgrade.Level() < 0 || upgrade.Level() >= static_cast<int>(ladder.size()) - 1) return false;
  const UpgradeConfig& next = *ladder[static_cast<size_t>(upgrade.Level() + 1)];
  return currentLevelIndex_ >= next.levelAvailable && hardCurrency_ >= next.hardCurrency &&
         softCurrency_ >= next.softCurrency;
}

bool PlayerData::HasAvailableUpgrades() {
  for (UpgradeType kind : UPGRADE_KINDS) {
    const Upgrade* upgrade = GetUpgrade(kind);
    if (upgrade && UpgradeAvailable(Config().GetUpgradeConfigsByType(kind), *upgrade)) return true;
  }
  return false;
}

bool PlayerData::HasReadyUpgrades() const {
  return std::any_of(upgrades_.begin(), upgrades_.end(), [](const Upgrade& u) { return u.Ready(); });
}

// An entry counts as owned once the level has reached its index, or while its kind is being
// upgraded at all. With level 1 running, the entries at index 2 and 3 both count, so
// RecommendedUpgrade passes over the whole kind until the delivery is done. The search compares
// addresses, so the entry must come from the running configuration itself, not from a copy.
bool PlayerData::HasUpgrade(const UpgradeConfig& entry) {
  const Upgrade* upgrade = GetUpgrade(entry.UpgradeType());
  if (!upgrade) return false;
  const auto ladder = Config().GetUpgradeConfigsByType(entry.UpgradeType());
  const auto at = std::find(ladder.begin(), ladder.end(), &entry);
  // An entry from another configuration has no place in the ladder: only a running kind has it.
  if (at != ladder.end() && upgrade->Level() >= static_cast<int>(at - ladder.begin())) return true;
  return upgrade->InProgress();
}

// Entries with a recommendOrder of zero or less are never recommended. The result is null once
// every other entry is owned or its kind is running.
const UpgradeConfig* PlayerData::RecommendedUpgrade() {
  std::vector<const UpgradeConfig*> candidates;
  for (UpgradeType kind : UPGRADE_KINDS)
    for (const UpgradeConfig* entry : Config().GetUpgradeConfigsByType(kind))
      if (entry->recommendOrder > 0) candidates.push_back(entry);
  std::stable_sort(candidates.begin(), candidates.end(), [](const UpgradeConfig* a, const UpgradeConfig* b) {
    return a->recommendOrder < b->recommendOrder;
  });
  for (const UpgradeConfig* entry : candidates)
    if (!HasUpgrade(*entry)) return entry;
  return nullptr;
}

UpgradeState PlayerData::StateOf(UpgradeType type) {
  const auto ladder = Config().GetUpgradeConfigsByType(type);
  const Upgrade* upgrade = GetUpgrade(type);
  if (ladder.empty() || !upgrade) return UpgradeState::Max;
  // The lock is tested before the end of the ladder, so a kind whose first entry needs a later
  // player level reads as Locked whatever its own level.
  if (currentLevelIndex_ < ladder.front()->levelAvailable) return UpgradeState::Locked;
  // The last index has nothing after it: with four entries, level 3 gives 4 >= 4 and reads as Max.
  // Prices are not looked at here, so Available does not mean affordable.
  if (upgrade->Level() + 1 >= static_cast<int>(ladder.size())) return UpgradeState::Max;
  return upgrade->InProgress() ? UpgradeState::Delivery : UpgradeState::Available;
}

void PlayerData::CheckReadyUpgrades() {
  // By index: an announcement's handlers may reach the list.
  for (size_t i = 0; i < upgrades_.size(); ++i) {
    // While deliveries are blocked the flag stays unset, so the announcement is postponed to a
    // later call, not lost.
    if (upgrades_[i].notificationSent || deliveriesBlocked || !upgrades_[i].Ready()) continue;
    // Marked before the callbacks run, so a handler that leads back into this method does not
    // announce the same upgrade twice.
    upgrades_[i].notificationSent = true;
    if (offerDelivery) offerDelivery();
    upgradeReady(upgrades_[i]);
  }
}

}  // namespace pawlish
