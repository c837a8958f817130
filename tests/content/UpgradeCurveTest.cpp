// The authored upgrade ladders against the main levels: a player who wins them in order, paid
// what every visitor pays at the lowest patience and nothing for likes or smiles, and who buys
// the recommended upgrade whenever its ladder is open and it is affordable, has every station a
// level orders when that level comes.  Time passes only while levels are played.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "game/core/EnumTable.h"
#include "game/progress/FakeClockGame.h"
#include "game/progress/GameDataManager.h"

namespace pawlish {
namespace {

// The curve: by the start of a level index, the least upgrade level such a player owns.
struct Milestone {
  int levelIndex;
  UpgradeType type;
  int level;
};
constexpr Milestone MILESTONES[] = {
    {3, UpgradeType::GroomingTable, 1},  {9, UpgradeType::Bath, 1},           {9, UpgradeType::GroomingStyle, 1},
    {9, UpgradeType::FoodDispenser, 1},  {16, UpgradeType::PetFood, 1},       {16, UpgradeType::Toys, 1},
    {16, UpgradeType::Bath, 2},          {20, UpgradeType::GroomingTable, 2}, {28, UpgradeType::GroomingStyle, 2},
    {28, UpgradeType::FoodDispenser, 2}, {37, UpgradeType::Bath, 3},          {37, UpgradeType::Toys, 2},
};

class UpgradeCurveTest : public FakeClockGame {
 protected:
  // What the win of `level` pays at the player's current upgrade levels.
  int WorstWin(const LevelData& level) {
    const GameData& data = Config();
    const float coefficient = data.paymentCoefficients.empty() ? 1.0f : data.paymentCoefficients.back();
    int coins = data.GetRevenuePerAdditionalLevelGoal() * static_cast<int>(level.additionalGoals.size());
    for (const VisitorEntity& v : level.visitors) {
      coins += data.GetPetRevenue(v.animal);
      for (ServiceType s : *v.services) coins += static_cast<int>(coefficient * static_cast<float>(data.GetServicePrice(s)));
      for (ItemType i : *v.items) coins += data.GetItemPrice(i);
    }
    return coins;
  }

  bool Open(const UpgradeConfig& entry, int levelIndex) {
    const auto ladder = Config().GetUpgradeConfigsByType(entry.UpgradeType());
    return levelIndex >= ladder.front()->levelAvailable && levelIndex >= entry.levelAvailable;
  }

  // Why the salon cannot serve `service` at `levelIndex`; empty when it can.
  std::string Missing(ServiceType service, int levelIndex) {
    const GameData& data = Config();
    switch (service) {
      case ServiceType::BATH:
        return levelIndex >= data.bathUpgradesConfig.front().levelAvailable ? "" : "no bath";
      case ServiceType::GROOMING1:
        return levelIndex >= data.groomingTableUpgradesConfig.front().levelAvailable ? "" : "no grooming table";
      case ServiceType::GROOMING2:
        return data.CurrentGroomingTable().numberOf > 1 ? "" : "no second grooming table";
    }
    return "unknown service";
  }
  std::string Missing(ItemType item, int levelIndex) {
    const GameData& data = Config();
    const int from = item == ItemType::FOOD ? std::max(data.foodDispenserUpgradesConfig.front().levelAvailable,
                                                       data.petFoodUpgradesConfig.front().levelAvailable)
                                            : data.toysUpgradesConfig.front().levelAvailable;
    return levelIndex >= from ? "" : "no shelf for the item";
  }
};

TEST_F(UpgradeCurveTest, TheRecommendedPurchasesBringEveryOrderedStationInTime) {
  PlayerData& player = Player();
  const auto& levels = Config().mainLevelsSet.levelsOrder;
  ASSERT_FALSE(levels.empty());
  std::ostringstream curve;  // printed on failure: what the player had and bought where
  for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
    player.SetCurrentLevelIndex(index);
    for (PlayerData::Upgrade& u : player.Upgrades())
      if (u.Ready()) u.Complete();
    curve << "level index " << index << ": " << player.SoftCurrency() << " coins;";
    const LevelData& level = levels[static_cast<size_t>(index)];
    for (const VisitorEntity& v : level.visitors) {
      for (ServiceType s : *v.services)
        EXPECT_EQ(Missing(s, index), "") << "level index " << index << " orders " << s << "\n" << curve.str();
      for (ItemType i : *v.items)
        EXPECT_EQ(Missing(i, index), "") << "level index " << index << " orders " << i << "\n" << curve.str();
    }
    while (const UpgradeConfig* next = player.RecommendedUpgrade()) {
      if (!Open(*next, index) || player.SoftCurrency() < next->softCurrency ||
          player.HardCurrency() < next->hardCurrency)
        break;
      player.AddSoftCurrency(-next->softCurrency);
      player.AddHardCurrency(-next->hardCurrency);
      player.GetUpgrade(next->UpgradeType())->Start(next->time);
      curve << " bought " << next->UpgradeType() << " for " << next->softCurrency << ";";
    }
    curve << "\n";
    for (const Milestone& m : MILESTONES) {
      if (m.levelIndex != index) continue;
      EXPECT_GE(player.GetUpgrade(m.type)->Level(), m.level)
          << "by level index " << index << " the player owns " << m.type << " level " << m.level << "\n" << curve.str();
    }
    clock->AdvanceSeconds(level.timeLimit);
    player.AddSoftCurrency(WorstWin(level));
  }
}

// Deliveries a returning player accepts: minutes while the salon is young, hours late on.
TEST_F(UpgradeCurveTest, DeliveriesTakeMinutesEarlyAndHoursLate) {
  for (UpgradeType type : AllValues<UpgradeType>()) {
    const auto ladder = Config().GetUpgradeConfigsByType(type);
    for (size_t n = 1; n < ladder.size(); ++n) {
      const float time = ladder[n]->time;
      EXPECT_TRUE(ladder[n]->levelAvailable >= 10 || time <= 20.0f * 60.0f) << type << " " << n << ": " << time << " s";
      EXPECT_TRUE(ladder[n]->levelAvailable < 20 || time >= 3600.0f) << type << " " << n << ": " << time << " s";
    }
  }
}

}  // namespace
}  // namespace pawlish
