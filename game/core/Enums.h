#pragma once
// The shared enumerations of the game.  Their integer values are stored in authored content,
// the configuration record and the save record, so they never change; new values go at the end.
#include "game/core/EnumTable.h"

namespace pawlish {

// What happened in a level; goals count these events.
enum class LevelEventType : int {
  SERVE_CLIENTS = 0,
  EARN_COINS = 1,
  GET_LIKES = 2,
  LOSE_CLIENT = 3,
  ANNOYED_CLIENT = 4,
  DROP_ITEMS = 5,
  GET_SMILES = 6,
};
template <>
struct EnumTable<LevelEventType> {
  using enum LevelEventType;
  static constexpr EnumEntry<LevelEventType> entries[] = {
      {SERVE_CLIENTS, "SERVE_CLIENTS"}, {EARN_COINS, "EARN_COINS"}, {GET_LIKES, "GET_LIKES"},
      {LOSE_CLIENT, "LOSE_CLIENT"}, {ANNOYED_CLIENT, "ANNOYED_CLIENT"}, {DROP_ITEMS, "DROP_ITEMS"},
      {GET_SMILES, "GET_SMILES"},
  };
};

// Kind of pet; None makes an items-only order.
enum class AnimalType : int {
  None = 0,
  CAT1 = 1,
  DOG1 = 2,
  DOG2 = 3,
};
template <>
struct EnumTable<AnimalType> {
  using enum AnimalType;
  static constexpr EnumEntry<AnimalType> entries[] = {
      {None, "None"}, {CAT1, "CAT1"}, {DOG1, "DOG1"}, {DOG2, "DOG2"},
  };
};

// Which visitor character comes.
enum class VisitorType : int {
  Barry = 0,
  Lizy = 1,
  Nolan = 2,
  Stacy = 3,
};
template <>
struct EnumTable<VisitorType> {
  using enum VisitorType;
  static constexpr EnumEntry<VisitorType> entries[] = {
      {Barry, "Barry"}, {Lizy, "Lizy"}, {Nolan, "Nolan"}, {Stacy, "Stacy"},
  };
};

// A salon service done on a station.
enum class ServiceType : int {
  GROOMING1 = 0,
  BATH = 1,
  GROOMING2 = 2,
};
template <>
struct EnumTable<ServiceType> {
  using enum ServiceType;
  static constexpr EnumEntry<ServiceType> entries[] = {
      {GROOMING1, "GROOMING1"}, {BATH, "BATH"}, {GROOMING2, "GROOMING2"},
  };
};

// An item a visitor may order besides the pet.
enum class ItemType : int {
  ITEM_1 = 0,
  ITEM_2 = 1,
  ITEM_3 = 2,
  FOOD = 3,
};
template <>
struct EnumTable<ItemType> {
  using enum ItemType;
  static constexpr EnumEntry<ItemType> entries[] = {
      {ITEM_1, "ITEM_1"}, {ITEM_2, "ITEM_2"}, {ITEM_3, "ITEM_3"}, {FOOD, "FOOD"},
  };
};

// What a carriable thing (held by a slot or the hands) is.
enum class CarriableType : int {
  ANIMAL = 0,
  ITEM = 1,
};
template <>
struct EnumTable<CarriableType> {
  using enum CarriableType;
  static constexpr EnumEntry<CarriableType> entries[] = {{ANIMAL, "ANIMAL"}, {ITEM, "ITEM"}};
};

// Identity of a tappable station, used to look stations up; several reception counters share RECEPTION.
enum class InteractableTag : int {
  RECEPTION = 0,
  FOOD = 1,
  ITEM_1 = 2,
  ITEM_2 = 3,
  ITEM_3 = 4,
  BATH1 = 5,
  BATH2 = 6,
  GROOMING1 = 7,
  GROOMING2 = 8,
  SPAWNER1 = 9,
  SPAWNER2 = 10,
  SPAWNER3 = 11,
};
template <>
struct EnumTable<InteractableTag> {
  using enum InteractableTag;
  static constexpr EnumEntry<InteractableTag> entries[] = {
      {RECEPTION, "RECEPTION"}, {FOOD, "FOOD"}, {ITEM_1, "ITEM_1"}, {ITEM_2, "ITEM_2"},
      {ITEM_3, "ITEM_3"}, {BATH1, "BATH1"}, {BATH2, "BATH2"}, {GROOMING1, "GROOMING1"},
      {GROOMING2, "GROOMING2"}, {SPAWNER1, "SPAWNER1"}, {SPAWNER2, "SPAWNER2"}, {SPAWNER3, "SPAWNER3"},
  };
};

// An upgradable part of the salon.
enum class UpgradeType : int {
  Bath = 0,
  GroomingTable = 1,
  GroomingStyle = 2,
  FoodDispenser = 3,
  PetFood = 4,
  Toys = 5,
};
template <>
struct EnumTable<UpgradeType> {
  using enum UpgradeType;
  static constexpr EnumEntry<UpgradeType> entries[] = {
      {Bath, "Bath"}, {GroomingTable, "GroomingTable"}, {GroomingStyle, "GroomingStyle"},
      {FoodDispenser, "FoodDispenser"}, {PetFood, "PetFood"}, {Toys, "Toys"},
  };
};

// How a price is paid: coins, gems or real money.
enum class CurrencyType : int {
  SoftCurrency = 0,
  HardCurrency = 1,
  RealCurrency = 2,
};
template <>
struct EnumTable<CurrencyType> {
  using enum CurrencyType;
  static constexpr EnumEntry<CurrencyType> entries[] = {
      {SoftCurrency, "SoftCurrency"}, {HardCurrency, "HardCurrency"}, {RealCurrency, "RealCurrency"},
  };
};

// A booster chosen before a level, lasting that level.
enum class BoosterType : int {
  CHARGE_UP = 0,
  SPEED_UP_SERVICES = 1,
  DOUBLE_UP_EARNINGS = 2,
};
template <>
struct EnumTable<BoosterType> {
  using enum BoosterType;
  static constexpr EnumEntry<BoosterType> entries[] = {
      {CHARGE_UP, "CHARGE_UP"}, {SPEED_UP_SERVICES, "SPEED_UP_SERVICES"},
      {DOUBLE_UP_EARNINGS, "DOUBLE_UP_EARNINGS"},
  };
};

// A power-up used during a level.
enum class PowerUpType : int {
  VisitorsPatience = 0,
};
template <>
struct EnumTable<PowerUpType> {
  using enum PowerUpType;
  static constexpr EnumEntry<PowerUpType> entries[] = {{VisitorsPatience, "VisitorsPatience"}};
};

// How a radial timer fills: stations count up, patience counts down.
enum class TimerDirection : int {
  INCREASING = 0,
  DECREASING = 1,
};
template <>
struct EnumTable<TimerDirection> {
  using enum TimerDirection;
  static constexpr EnumEntry<TimerDirection> entries[] = {
      {INCREASING, "INCREASING"}, {DECREASING, "DECREASING"},
  };
};

// Reward icon that flies to a counter.
enum class FlyingObjectType : int {
  Gem = 0,
  Coin = 1,
  InfiniteLives = 2,
  PowerupPatience = 3,
  BoosterChargeUp = 4,
  BoosterDoubleUp = 5,
  BoosterSpeedUps = 6,
};
template <>
struct EnumTable<FlyingObjectType> {
  using enum FlyingObjectType;
  static constexpr EnumEntry<FlyingObjectType> entries[] = {
      {Gem, "Gem"}, {Coin, "Coin"}, {InfiniteLives, "InfiniteLives"},
      {PowerupPatience, "PowerupPatience"}, {BoosterChargeUp, "BoosterChargeUp"},
      {BoosterDoubleUp, "BoosterDoubleUp"}, {BoosterSpeedUps, "BoosterSpeedUps"},
  };
};

// One kind of content of a purchasable bundle or pack.
enum class ShopBundleItem : int {
  Gem = 0,
  Coin = 1,
  InfiniteLives = 2,
  BoosterChargeUp = 3,
  BoosterDoubleUpEarnings = 4,
  BoosterSpeedUpServices = 5,
  PowerupRestorePatience = 6,
};
template <>
struct EnumTable<ShopBundleItem> {
  using enum ShopBundleItem;
  static constexpr EnumEntry<ShopBundleItem> entries[] = {
      {Gem, "Gem"}, {Coin, "Coin"}, {InfiniteLives, "InfiniteLives"},
      {BoosterChargeUp, "BoosterChargeUp"}, {BoosterDoubleUpEarnings, "BoosterDoubleUpEarnings"},
      {BoosterSpeedUpServices, "BoosterSpeedUpServices"},
      {PowerupRestorePatience, "PowerupRestorePatience"},
  };
};

// A local notification the game schedules.
enum class NotificationType : int {
  UpgradeReady = 0,
  FullLives = 1,
  AutoIncomeReady = 2,
  DailyRewardReady = 3,
};
template <>
struct EnumTable<NotificationType> {
  using enum NotificationType;
  static constexpr EnumEntry<NotificationType> entries[] = {
      {UpgradeReady, "UpgradeReady"}, {FullLives, "FullLives"}, {AutoIncomeReady, "AutoIncomeReady"},
      {DailyRewardReady, "DailyRewardReady"},
  };
};

// A sound effect of the sound library.
enum class SoundKey : int {
  Timer = 0,
  StationsClick = 1,
  ProcessComplete = 2,
  GuestHappyMale = 3,
  LevelWin = 4,
  Popup = 5,
  CoinCollect = 6,
  RewardCollect = 7,
  CantPickItem = 8,
  UpgradeStation = 9,
  UpgradeItem = 10,
  WinnersPack = 11,
  StarterPack = 12,
  MaleAppear = 13,
  FemaleAppear = 14,
  MaleWrongOrder = 15,
  FemaleWrongOrder = 16,
  GuestHappyFemale = 17,
  GuestAngryMale = 18,
  GuestAngryFemale = 19,
  LevelLose = 20,
  Delivery = 21,
  GiftBox = 22,
  ChargeUpActivation = 23,
  SpeedUpActivation = 24,
  DoubleUpActivation = 25,
  PowerUpFullPatience = 26,
  AnimalCatIdle = 27,
  AnimalDogIdle = 28,
  ButtonClick = 29,
};
template <>
struct EnumTable<SoundKey> {
  using enum SoundKey;
  static constexpr EnumEntry<SoundKey> entries[] = {
      {Timer, "Timer"}, {StationsClick, "StationsClick"}, {ProcessComplete, "ProcessComplete"},
      {GuestHappyMale, "GuestHappyMale"}, {LevelWin, "LevelWin"}, {Popup, "Popup"},
      {CoinCollect, "CoinCollect"}, {RewardCollect, "RewardCollect"}, {CantPickItem, "CantPickItem"},
      {UpgradeStation, "UpgradeStation"}, {UpgradeItem, "UpgradeItem"}, {WinnersPack, "WinnersPack"},
      {StarterPack, "StarterPack"}, {MaleAppear, "MaleAppear"}, {FemaleAppear, "FemaleAppear"},
      {MaleWrongOrder, "MaleWrongOrder"}, {FemaleWrongOrder, "FemaleWrongOrder"},
      {GuestHappyFemale, "GuestHappyFemale"}, {GuestAngryMale, "GuestAngryMale"},
      {GuestAngryFemale, "GuestAngryFemale"}, {LevelLose, "LevelLose"}, {Delivery, "Delivery"},
      {GiftBox, "GiftBox"}, {ChargeUpActivation, "ChargeUpActivation"},
      {SpeedUpActivation, "SpeedUpActivation"}, {DoubleUpActivation, "DoubleUpActivation"},
      {PowerUpFullPatience, "PowerUpFullPatience"}, {AnimalCatIdle, "AnimalCatIdle"},
      {AnimalDogIdle, "AnimalDogIdle"}, {ButtonClick, "ButtonClick"},
  };
};

}  // namespace pawlish
