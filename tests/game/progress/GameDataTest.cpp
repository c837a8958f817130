/*
 * Checks the questions the game data record answers: prices, durations, unlock levels, texts and
 * gift counts. An answer that depends on an upgrade takes two steps: the record asks
 * upgradeLevelOf for the level of a kind, then reads that kind's ladder at that index. The fixture
 * gives every ladder three entries and points the lookup at a map, so a test sets levels and can
 * work out the expected value. Unusable input gets a fallback value, in several cases with a log
 * line.
 */
#include "game/progress/GameData.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

// A record with short ladders whose values name their level (revenue 10 + level, ...), and an
// upgrade-level lookup the test sets per kind.
class GameDataTest : public ::testing::Test {
 protected:
  GameData data;
  // A kind the test has not set is at level 0, because operator[] inserts a zero for a missing
  // key.
  std::map<UpgradeType, int> levels;

  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    data.upgradeLevelOf = [this](UpgradeType t) { return levels[t]; };
    for (int n = 0; n < 3; ++n) {
      ToysUpgradesConfig toys;
      toys.revenue = 10 + n;
      data.toysUpgradesConfig.push_back(toys);
      PetFoodUpgradesConfig food;
      food.revenue = 20 + n;
      data.petFoodUpgradesConfig.push_back(food);
      GroomingStyleUpgradesConfig style;
      style.revenue = 4 * n;
      data.groomingStyleUpgradesConfig.push_back(style);
      BathUpgradesConfig bath;
      // The duration queries return this value as it stands, so a higher level means a shorter
      // service: 8, 7, 6.
      bath.speed = 8.0f - n;
      data.bathUpgradesConfig.push_back(bath);
      GroomingTableUpgradesConfig table;
      table.speed = 10.0f - n;
      data.groomingTableUpgradesConfig.push_back(table);
      FoodDispenserUpgradesConfig dispenser;
      dispenser.speed = 6.0f - n;
      data.foodDispenserUpgradesConfig.push_back(dispenser);
    }
  }
};

TEST_F(GameDataTest, ServicePriceIsTheBasePricePlusTheGroomingStyleRevenue) {
  // The second GROOMING2 entry is not reached, since the first match wins: the price is 10 + 4 =
  // 14, not 99 + 4.
  data.servicePrices = {{ServiceType::GROOMING2, 10}, {ServiceType::GROOMING1, 8}, {ServiceType::GROOMING2, 99}};
  levels[UpgradeType::GroomingStyle] = 1;  // revenue 4
  struct Case {
    ServiceType service;
    int price;
  };
  for (const Case& c : {Case{ServiceType::BATH, 0},  // no entry, and no style revenue on a bath
                        Case{ServiceType::GROOMING2, 14}, Case{ServiceType::GROOMING1, 12}}) {
    EXPECT_EQ(data.GetServicePrice(c.service), c.price) << c.service;
  }
  data.servicePrices.push_back({ServiceType::BATH, 10});
  levels[UpgradeType::GroomingStyle] = 2;
  EXPECT_EQ(data.GetServicePrice(ServiceType::BATH), 10);
  EXPECT_EQ(data.GetServicePrice(ServiceType::GROOMING2), 18);
}

TEST_F(GameDataTest, LevelDependentQueriesReadTheLadderAtThePlayersLevel) {
  // The levels differ between kinds, so reading the wrong ladder would show. Items 1 and 3 share
  // the toys ladder (10 + 2), food has its own (20 + 1), and both grooming services take the
  // table's 10 - 2.
  levels = {{UpgradeType::Toys, 2}, {UpgradeType::PetFood, 1}, {UpgradeType::Bath, 1},
            {UpgradeType::GroomingTable, 2}, {UpgradeType::FoodDispenser, 0}};
  EXPECT_EQ(data.GetItemPrice(ItemType::ITEM_1), 12);
  EXPECT_EQ(data.GetItemPrice(ItemType::ITEM_3), 12);
  EXPECT_EQ(data.GetItemPrice(ItemType::FOOD), 21);
  EXPECT_FLOAT_EQ(data.GetServiceDuration(ServiceType::BATH), 7.0f);
  EXPECT_FLOAT_EQ(data.GetServiceDuration(ServiceType::GROOMING1), 8.0f);
  EXPECT_FLOAT_EQ(data.GetServiceDuration(ServiceType::GROOMING2), 8.0f);
  // An unknown service answers 0 without a log line, unlike an unknown item.
  EXPECT_FLOAT_EQ(data.GetServiceDuration(static_cast<ServiceType>(7)), 0.0f);
  EXPECT_FLOAT_EQ(data.GetFoodDispenserDuration(), 6.0f);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GameDataTest, ItemWithoutAPriceLogsAndCostsNothing) {
  EXPECT_EQ(data.GetItemPrice(static_cast<ItemType>(9)), 0);
  EXPECT_TRUE(Log::Contains("There is no foreseen price for 9"));
}

TEST_F(GameDataTest, LevelOutsideItsLadderReadsTheNearestEntryAndLogs) {
  struct Case {
    int level;
    int revenue;
  };
  // A ladder of three entries ends at index 2, so levels 3 and 40 read entry 2 (revenue 12) and
  // level -1 reads entry 0 (revenue 10).
  for (const Case& c : {Case{3, 12}, Case{40, 12}, Case{-1, 10}}) {
    Log::Clear();
    levels[UpgradeType::Toys] = c.level;
    EXPECT_EQ(data.GetItemPrice(ItemType::ITEM_2), c.revenue) << "level " << c.level;
    EXPECT_TRUE(Log::Contains("Toys level " + std::to_string(c.level) + " is outside its ladder")) << c.level;
  }
  // An empty ladder has no nearest entry to fall back on, so the price becomes 0.
  data.petFoodUpgradesConfig.clear();
  EXPECT_EQ(data.GetItemPrice(ItemType::FOOD), 0);
  EXPECT_TRUE(Log::Contains("the PetFood ladder is empty"));
}

TEST_F(GameDataTest, WithoutALevelLookupEveryKindIsAtLevelZero) {
  // Calling an empty std::function throws, so the record has to test for one before it asks for a
  // level.
  data.upgradeLevelOf = nullptr;
  EXPECT_EQ(data.GetItemPrice(ItemType::ITEM_1), 10);
  EXPECT_FLOAT_EQ(data.GetServiceDuration(ServiceType::BATH), 8.0f);
}

TEST_F(GameDataTest, PaymentCoefficientPerPatienceLevelFallsBackToTheLastOne) {
  data.paymentCoefficients = {1.0f, 0.75f, 0.5f};
  EXPECT_FLOAT_EQ(data.GetPaymentCoefficient(0), 1.0f);
  EXPECT_FLOAT_EQ(data.GetPaymentCoefficient(2), 0.5f);
  EXPECT_TRUE(Log::Lines().empty());
  EXPECT_FLOAT_EQ(data.GetPaymentCoefficient(3), 0.5f);
  EXPECT_TRUE(Log::Contains("no payment coefficient for patience level 3"));
  // With no last coefficient left to repeat, the answer is 1.0, which leaves a payment unchanged.
  data.paymentCoefficients.clear();
  EXPECT_FLOAT_EQ(data.GetPaymentCoefficient(0), 1.0f);
}

TEST_F(GameDataTest, UpgradeSpeedUpCostChargesStartedUnitsWithAFloor) {
  struct Case {
    float minutesLeft;
    int gems;
  };
  // Units are rounded up. By default a unit is 30 minutes and costs 2 gems, so 30.5 minutes is two
  // units and 4 gems, and 61 minutes is three units and 6 gems. No time left, or negative time,
  // still costs the minimum of 2. For 1e12 minutes the product is far beyond an int and is held at
  // INT_MAX.
  for (const Case& c : {Case{30.0f, 2}, Case{30.5f, 4}, Case{61.0f, 6}, Case{10.0f, 2}, Case{0.0f, 2},
                        Case{-5.0f, 2}, Case{600.0f, 40}, Case{1e12f, INT_MAX}}) {
    EXPECT_EQ(data.UpgradeSpeedUpCost(c.minutesLeft), c.gems) << c.minutesLeft << " minutes";
  }
  data.upgradeSpeedUpUnitPrice = 5;
  data.upgradeSpeedUpMinimalPrice = 7;
  // 20 minutes is one unit, 5 gems, raised to the minimum of 7; 45 minutes is two units, 10 gems,
  // already above it.
  EXPECT_EQ(data.UpgradeSpeedUpCost(20.0f), 7);
  EXPECT_EQ(data.UpgradeSpeedUpCost(45.0f), 10);
  EXPECT_TRUE(Log::Lines().empty());
  data.upgradeSpeedUpUnitMinutes = 0;  // would divide by zero
  EXPECT_EQ(data.UpgradeSpeedUpCost(45.0f), 7);
  EXPECT_TRUE(Log::Contains("upgradeSpeedUpUnitMinutes must be positive"));
}

TEST_F(GameDataTest, LaddersByTypeAnswerTheirOwnKindInOrder) {
  for (UpgradeType type : AllValues<UpgradeType>()) {
    const auto ladder = data.GetUpgradeConfigsByType(type);
    ASSERT_EQ(ladder.size(), 3u) << type;
    for (const UpgradeConfig* entry : ladder) EXPECT_EQ(entry->UpgradeType(), type);
  }
  // The list holds pointers into the record's own vector, so they stay valid only until that
  // ladder is resized.
  const auto toys = data.GetUpgradeConfigsByType(UpgradeType::Toys);
  EXPECT_EQ(toys[1], &data.toysUpgradesConfig[1]);  // the record's own entries, so callers can find their index
  EXPECT_TRUE(data.GetUpgradeConfigsByType(static_cast<UpgradeType>(6)).empty());
}

TEST_F(GameDataTest, LookupsTakeTheFirstMatchOrAnswerNone) {
  // Unlock levels are stored counting from 1 and answered as an index from 0, so 3 becomes 2. The
  // later entry for the same booster is ignored, and -1 means there is no entry.
  data.boosterInfos = {{BoosterType::SPEED_UP_SERVICES, 3, 12, 3}, {BoosterType::SPEED_UP_SERVICES, 9, 1, 1}};
  EXPECT_EQ(data.GetUnlockLevelIndexForBooster(BoosterType::SPEED_UP_SERVICES), 2);
  EXPECT_EQ(data.GetBoosterInfo(BoosterType::SPEED_UP_SERVICES)->gemsPrice, 12);
  EXPECT_EQ(data.GetUnlockLevelIndexForBooster(BoosterType::CHARGE_UP), -1);
  EXPECT_EQ(data.GetBoosterInfo(BoosterType::CHARGE_UP), nullptr);
  EXPECT_EQ(data.GetUnlockLevelIndexForPowerup(PowerUpType::VisitorsPatience), -1);
  data.powerUpInfos = {{PowerUpType::VisitorsPatience, 4, 8, 3}};
  EXPECT_EQ(data.GetUnlockLevelIndexForPowerup(PowerUpType::VisitorsPatience), 3);

  IAPBundle gems;
  gems.shopId = "gems_bag";
  gems.gemsAmount = 150;
  data.iAPBundles = {gems};
  ASSERT_NE(data.GetIAPBundle("gems_bag"), nullptr);
  EXPECT_EQ(data.GetIAPBundle("gems_bag")->gemsAmount, 150);
  EXPECT_EQ(data.GetIAPBundle("Gems_Bag"), nullptr);  // ordinal comparison
  EXPECT_EQ(data.GetIAPBundle("gems_bag "), nullptr);

  data.notificationTexts = {{NotificationType::FullLives, "Lives are full", "Come back!"}};
  EXPECT_EQ(data.GetNotificationTitle(NotificationType::FullLives), "Lives are full");
  EXPECT_EQ(data.GetNotificationText(NotificationType::FullLives), "Come back!");
  EXPECT_EQ(data.GetNotificationTitle(NotificationType::UpgradeReady), std::nullopt);
  EXPECT_EQ(data.GetNotificationText(NotificationType::UpgradeReady), std::nullopt);

  data.petsRevenue = {{AnimalType::DOG2, 8}};
  EXPECT_EQ(data.GetPetRevenue(AnimalType::DOG2), 8);
  EXPECT_EQ(data.GetPetRevenue(AnimalType::CAT1), 0);
}

TEST_F(GameDataTest, DurationsInSeconds) {
  data.hoursAutoIncome = 1;
  data.minutesAutoIncome = 30;
  data.minutesToRegenerateOneLife = 25;
  EXPECT_EQ(data.GetAutoIncomeDurationInSeconds(), 5400);
  EXPECT_EQ(data.GetSecondsToRegenerateLife(), 1500);
}

TEST(GiftTest, CountsOnlyContentsWithAPositiveAmount) {
  Gift gift;
  gift.goldAmount = 100;
  gift.gemsAmount = 3;
  EXPECT_EQ(gift.GetGiftsCount(), 2);
  // An entry counts once whatever its amount: the gold, the DOUBLE_UP_EARNINGS entry and the
  // power-up pack make 3, while the CHARGE_UP entry of 0 and the gems set to 0 are left out.
  gift.boosters = {{BoosterType::CHARGE_UP, 0}, {BoosterType::DOUBLE_UP_EARNINGS, 2}};
  gift.powerUpPacks = {{PowerUpType::VisitorsPatience, 1}};
  gift.gemsAmount = 0;
  EXPECT_EQ(gift.GetGiftsCount(), 3);
}

}  // namespace
}  // namespace pawlish
