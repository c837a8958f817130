#include "game/core/Enums.h"

#include <gtest/gtest.h>

#include <string>

namespace pawlish {
namespace {

// Every table must list each value once, in value order, with values 0..n-1: the integers are
// what content and saves store, so a slipped entry would silently rename stored data.
template <class E>
void ExpectDenseRoundTrip(size_t expectedCount) {
  auto values = AllValues<E>();
  ASSERT_EQ(values.size(), expectedCount);
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(static_cast<int>(values[i]), static_cast<int>(i));
    E parsed{};
    ASSERT_TRUE(TryParse(ToString(values[i]), parsed)) << ToString(values[i]);
    EXPECT_EQ(parsed, values[i]);
  }
}

TEST(EnumsTest, EveryEnumerationRoundTripsThroughItsNames) {
  ExpectDenseRoundTrip<LevelEventType>(7);
  ExpectDenseRoundTrip<AnimalType>(4);
  ExpectDenseRoundTrip<VisitorType>(4);
  ExpectDenseRoundTrip<ServiceType>(3);
  ExpectDenseRoundTrip<ItemType>(4);
  ExpectDenseRoundTrip<CarriableType>(2);
  ExpectDenseRoundTrip<InteractableTag>(12);
  ExpectDenseRoundTrip<UpgradeType>(6);
  ExpectDenseRoundTrip<CurrencyType>(3);
  ExpectDenseRoundTrip<BoosterType>(3);
  ExpectDenseRoundTrip<PowerUpType>(1);
  ExpectDenseRoundTrip<TimerDirection>(2);
  ExpectDenseRoundTrip<FlyingObjectType>(7);
  ExpectDenseRoundTrip<ShopBundleItem>(7);
  ExpectDenseRoundTrip<NotificationType>(4);
  ExpectDenseRoundTrip<SoundKey>(30);
}

// Values that stored data depends on, spread over the tables (a shifted entry fails here).
TEST(EnumsTest, StoredIntegersMatchAuthoredNames) {
  struct Case {
    std::string name;
    int value;
  };
  auto check = [](auto tag, std::initializer_list<Case> cases) {
    using E = decltype(tag);
    for (const auto& c : cases) {
      EXPECT_STREQ(ToString(static_cast<E>(c.value)), c.name.c_str());
    }
  };
  check(LevelEventType{}, {{"SERVE_CLIENTS", 0}, {"DROP_ITEMS", 5}, {"GET_SMILES", 6}});
  check(AnimalType{}, {{"None", 0}, {"CAT1", 1}, {"DOG2", 3}});
  check(ServiceType{}, {{"GROOMING1", 0}, {"BATH", 1}, {"GROOMING2", 2}});
  check(InteractableTag{}, {{"FOOD", 1}, {"BATH1", 5}, {"GROOMING2", 8}, {"SPAWNER3", 11}});
  check(UpgradeType{}, {{"GroomingStyle", 2}, {"Toys", 5}});
  check(ShopBundleItem{}, {{"BoosterChargeUp", 3}, {"PowerupRestorePatience", 6}});
  check(FlyingObjectType{}, {{"PowerupPatience", 3}, {"BoosterSpeedUps", 6}});
  check(SoundKey{}, {{"CantPickItem", 8}, {"MaleAppear", 13}, {"LevelLose", 20}, {"ButtonClick", 29}});
}

TEST(EnumsTest, UnknownValuesPrintAsNumbersAndUnknownNamesDoNotParse) {
  EXPECT_STREQ(ToString(static_cast<SoundKey>(30)), "30");
  EXPECT_STREQ(ToString(static_cast<AnimalType>(-2)), "-2");
  EXPECT_FALSE(IsDefined(static_cast<ItemType>(4)));
  EXPECT_TRUE(IsDefined(ItemType::FOOD));

  ItemType item = ItemType::ITEM_2;
  EXPECT_FALSE(TryParse("food", item));  // names are case-sensitive, as authored
  EXPECT_FALSE(TryParse("", item));
  EXPECT_EQ(item, ItemType::ITEM_2);
  // Same spelling in two enumerations parses into the one asked for.
  InteractableTag tag{};
  ASSERT_TRUE(TryParse("ITEM_3", tag));
  EXPECT_EQ(tag, InteractableTag::ITEM_3);
}

}  // namespace
}  // namespace pawlish
