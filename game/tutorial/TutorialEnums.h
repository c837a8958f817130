/*
 * Defines the vocabulary lessons are written in: when a lesson may start, what a step waits for,
 * what ends it and what can be spotlighted. Each enumeration is followed by an EnumTable that
 * pairs its values with the names used in the content, and ReadEnum in TutorialData.cpp accepts
 * either form. A new enumerator needs an unused number, a row in its table and a case in the code
 * that acts on it, such as CheckCondition, ListenToStart or ListenToEnd.
 */
#pragma once
// The tutorial's own enumerations; their numbers are what content/tutorial.json may give
// instead of the names.
#include "game/core/EnumTable.h"
#include "game/core/Enums.h"

namespace pawlish {

// The type decides how requiredValue is read: a level number for Level and PreLevel, "true" or
// "false" for the popups. Level also marks a lesson as one taught inside a level, for which
// TutorialManager stops the clock.
enum class ConditionType : int {
  Level = 0,
  PreLevel = 1,
  UpgradesPopupOpen = 2,
  LevelInitPopupOpen = 3,
  LocationsPopupOpen = 4,
};
// The specialisation has to be seen before anything uses the table of this type, so it stands
// right behind the enumeration. `using enum` lets the rows name the values without a prefix.
template <>
struct EnumTable<ConditionType> {
  using enum ConditionType;
  static constexpr EnumEntry<ConditionType> entries[] = {
      {Level, "Level"}, {PreLevel, "PreLevel"}, {UpgradesPopupOpen, "UpgradesPopupOpen"},
      {LevelInitPopupOpen, "LevelInitPopupOpen"}, {LocationsPopupOpen, "LocationsPopupOpen"}};
};

// What a following step waits for before it appears. With None it appears after a short delay.
enum class TutorialStepStartAction : int {
  None = 0,
  VisitorCame = 1,
  VisitorPayed = 2,
  // For this and the two other popup values there is no wait if the popup is already open.
  DeliveryPopupOpened = 3,
  LocationsPopupOpened = 4,
  UpgradesPopupOpened = 5,
  // With a visitor already near the reception, this one does not wait, while VisitorCame waits for
  // the next arrival.
  VisitorCameOrIsOnReception = 6,
  DeliveryAnimationEnded = 7,
};
template <>
struct EnumTable<TutorialStepStartAction> {
  using enum TutorialStepStartAction;
  static constexpr EnumEntry<TutorialStepStartAction> entries[] = {
      {None, "None"},
      {VisitorCame, "VisitorCame"},
      {VisitorPayed, "VisitorPayed"},
      {DeliveryPopupOpened, "DeliveryPopupOpened"},
      {LocationsPopupOpened, "LocationsPopupOpened"},
      {UpgradesPopupOpened, "UpgradesPopupOpened"},
      {VisitorCameOrIsOnReception, "VisitorCameOrIsOnReception"},
      {DeliveryAnimationEnded, "DeliveryAnimationEnded"}};
};

// What the player has to do to end a step. Beside the event in ListenToEnd, some values have side
// effects through NeedsEmptyHands, SpeedsUpServices and RestoresServices in TutorialManager.cpp,
// so check those groups when adding a value.
enum class TutorialStepEndAction : int {
  // The default of a TutorialStep, and the one value for which the screens' input is blocked while
  // the step shows.
  ScreenClicked = 0,
  StartButtonClicked = 1,
  // The number in a name counts the station, not the value: AnimalPickedUp_1 has the value 2 and
  // listens to SPAWNER1.
  AnimalPickedUp_1 = 2,
  AnimalPickedUp_2 = 3,
  AnimalPickedUp_3 = 4,
  OrderComplete = 5,
  CoinsCollected = 6,
  StartGrooming_1 = 7,
  StartGrooming_2 = 8,
  OpenUpgradesScreen = 9,
  GroomingTableUpgrade = 10,
  DeliveryScreenClose = 11,
  GetAnimalAfterGrooming_1 = 12,
  GetAnimalAfterGrooming_2 = 13,
  GetPetFood = 14,
  DiscardItem = 15,
  GetItem_1 = 16,
  StartBath_1 = 17,
  GetAnimalAfterBath_1 = 18,
  // In order, the three boosters are the views for charge, speed-up and double-up in the level's
  // opening popup.
  BoosterChosen_1 = 19,
  BoosterChosen_2 = 20,
  BoosterChosen_3 = 21,
  PlayButtonClicked = 22,
  MapButtonClicked = 23,
  AutoIncomeCollected = 24,
  PowerUpUsed = 25,
  OnOrderUpdated = 26,
  DeliveryReceived = 27,
  UpgradeButtonClicked = 28,
};
template <>
struct EnumTable<TutorialStepEndAction> {
  using enum TutorialStepEndAction;
  // A value without a row here is refused when given as a number, with "value outside the table".
  static constexpr EnumEntry<TutorialStepEndAction> entries[] = {
      {ScreenClicked, "ScreenClicked"},
      {StartButtonClicked, "StartButtonClicked"},
      {AnimalPickedUp_1, "AnimalPickedUp_1"},
      {AnimalPickedUp_2, "AnimalPickedUp_2"},
      {AnimalPickedUp_3, "AnimalPickedUp_3"},
      {OrderComplete, "OrderComplete"},
      {CoinsCollected, "CoinsCollected"},
      {StartGrooming_1, "StartGrooming_1"},
      {StartGrooming_2, "StartGrooming_2"},
      {OpenUpgradesScreen, "OpenUpgradesScreen"},
      {GroomingTableUpgrade, "GroomingTableUpgrade"},
      {DeliveryScreenClose, "DeliveryScreenClose"},
      {GetAnimalAfterGrooming_1, "GetAnimalAfterGrooming_1"},
      {GetAnimalAfterGrooming_2, "GetAnimalAfterGrooming_2"},
      {GetPetFood, "GetPetFood"},
      {DiscardItem, "DiscardItem"},
      {GetItem_1, "GetItem_1"},
      {StartBath_1, "StartBath_1"},
      {GetAnimalAfterBath_1, "GetAnimalAfterBath_1"},
      {BoosterChosen_1, "BoosterChosen_1"},
      {BoosterChosen_2, "BoosterChosen_2"},
      {BoosterChosen_3, "BoosterChosen_3"},
      {PlayButtonClicked, "PlayButtonClicked"},
      {MapButtonClicked, "MapButtonClicked"},
      {AutoIncomeCollected, "AutoIncomeCollected"},
      {PowerUpUsed, "PowerUpUsed"},
      {OnOrderUpdated, "OnOrderUpdated"},
      {DeliveryReceived, "DeliveryReceived"},
      {UpgradeButtonClicked, "UpgradeButtonClicked"}};
};

// Numbers do not carry over between enumerations: GroomingTableUpgrade is 11 here and 10 among the
// end actions.
enum class SpotlightableObject : int {
  AnimalSpot_1 = 0,
  AnimalSpot_2 = 1,
  AnimalSpot_3 = 2,
  Visitor = 3,
  Order = 4,
  CoinsOnReception = 5,
  GroomingTable_1 = 6,
  GroomingTable_2 = 7,
  LevelGoalInGame = 8,
  GuestsCounter = 9,
  UpgradesButton = 10,
  GroomingTableUpgrade = 11,
  DeliveriesOkButton = 12,
  StartButton = 13,
  VisitorTimer = 14,
  // The table below spells the name the same way, and lessons have to match it.
  FoodDispencer = 15,
  Item_1 = 16,
  Item_2 = 17,
  Item_3 = 18,
  Bath = 19,
  Booster_1 = 20,
  Booster_2 = 21,
  Booster_3 = 22,
  PlayButton = 23,
  MapButton = 24,
  AutoIncomeShelter = 25,
  AutoIncomeCollect = 26,
  Candy = 27,
  LevelGoal = 28,
  DiscardItemButton_L = 29,
  GiftsProgressBar = 30,
};
template <>
struct EnumTable<SpotlightableObject> {
  using enum SpotlightableObject;
  static constexpr EnumEntry<SpotlightableObject> entries[] = {
      {AnimalSpot_1, "AnimalSpot_1"},
      {AnimalSpot_2, "AnimalSpot_2"},
      {AnimalSpot_3, "AnimalSpot_3"},
      {Visitor, "Visitor"},
      {Order, "Order"},
      {CoinsOnReception, "CoinsOnReception"},
      {GroomingTable_1, "GroomingTable_1"},
      {GroomingTable_2, "GroomingTable_2"},
      {LevelGoalInGame, "LevelGoalInGame"},
      {GuestsCounter, "GuestsCounter"},
      {UpgradesButton, "UpgradesButton"},
      {GroomingTableUpgrade, "GroomingTableUpgrade"},
      {DeliveriesOkButton, "DeliveriesOkButton"},
      {StartButton, "StartButton"},
      {VisitorTimer, "VisitorTimer"},
      {FoodDispencer, "FoodDispencer"},
      {Item_1, "Item_1"},
      {Item_2, "Item_2"},
      {Item_3, "Item_3"},
      {Bath, "Bath"},
      {Booster_1, "Booster_1"},
      {Booster_2, "Booster_2"},
      {Booster_3, "Booster_3"},
      {PlayButton, "PlayButton"},
      {MapButton, "MapButton"},
      {AutoIncomeShelter, "AutoIncomeShelter"},
      {AutoIncomeCollect, "AutoIncomeCollect"},
      {Candy, "Candy"},
      {LevelGoal, "LevelGoal"},
      {DiscardItemButton_L, "DiscardItemButton_L"},
      {GiftsProgressBar, "GiftsProgressBar"}};
};

// The lessons' first grooming table is the one a new player owns (the salon's GROOMING1, which
// grooms ServiceType GROOMING1); the second is the one an upgrade adds.
constexpr InteractableTag FIRST_GROOMING_TABLE = InteractableTag::GROOMING1;
// ListenToEnd uses these two constants both for starting a service and for taking the animal back,
// so the two halves of a grooming lesson stay at the same table.
constexpr InteractableTag SECOND_GROOMING_TABLE = InteractableTag::GROOMING2;

}  // namespace pawlish
