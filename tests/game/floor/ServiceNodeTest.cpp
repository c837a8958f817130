#include "game/floor/ServiceNode.h"

#include <gtest/gtest.h>

#include "SalonFixture.h"
#include "game/floor/FoodNode.h"

namespace pawlish {
namespace {

using enum ServiceType;

class ServiceNodeTest : public SalonFixture {
 protected:
  ServiceNodeTest() : bath(Station<ServiceNode>("bath", {0, 0}, {}, InteractableTag::BATH1)) {
    bath.serviceType = BATH;
    bath.animalSlot = &bath.GetNode().AddChild("AnimalSlot").AddComponent<Slot>();
    bath.onAnimalTaken.Subscribe([this] { ++taken; });
    bath.onServiceStarted.Subscribe([this] { ++started; });
    Config().bathUpgradesConfig.at(0).speed = 1.0f;
    Open("bath");
    bath.Setup(false);
  }
  // Runs frames until the service is over, within a limit.
  void RunService() {
    for (int i = 0; i < 100 && bath.busy; ++i) Frames(1);
  }
  void Tap() {
    Log::Clear();
    Sounds().clear();
    bath.Interact(*assistant);
  }
  void FillHands() {
    hands->InsertCarriable(MakeItem(ItemType::ITEM_1));
    hands->InsertCarriable(MakeItem(ItemType::ITEM_2));
  }
  Animal* OnStation() const { return static_cast<Animal*>(bath.animalSlot->Get()); }

  ServiceNode& bath;
  int taken = 0;
  int started = 0;
};

// The rows of a tap, in the order they are tried.
TEST_F(ServiceNodeTest, TapRowsInOrderWithTheirLogLinesAndSounds) {
  // Empty station, empty hands.
  Tap();
  EXPECT_TRUE(Log::Contains("Service node: <color=red>No animal in hands</color>"));
  EXPECT_TRUE(Sounds().empty());

  // Only a pet that already had its bath.
  Animal& washed = MakePet(AnimalType::DOG1);
  washed.ApplyService(BATH);
  hands->InsertCarriable(washed);
  Tap();
  EXPECT_TRUE(Log::Contains("No suitable animal in hands"));
  EXPECT_EQ(&washed, hands->GetAnimal()) << "the pet stays in the hands";
  EXPECT_EQ(started, 0);

  // A pet lacking the bath: the service starts with it, whichever hand holds it.
  Animal& cat = MakePet(AnimalType::CAT1);
  hands->InsertCarriable(cat);
  Tap();
  EXPECT_EQ(OnStation(), &cat);
  EXPECT_TRUE(bath.busy);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(bath.timer->Running());

  // Busy: only the log line, whatever the hands hold.
  hands->InsertCarriable(MakeItem(ItemType::ITEM_1));
  Tap();
  EXPECT_TRUE(Log::Contains("Service node is busy!"));
  EXPECT_TRUE(Sounds().empty());

  RunService();
  EXPECT_FALSE(bath.busy);
  EXPECT_EQ(cat.appliedServices, std::vector<ServiceType>{BATH});
  EXPECT_EQ(Count(SoundKey::ProcessComplete), 1);

  // A finished pet with both hands full: refused with the sound, the pet stays.
  Tap();
  EXPECT_TRUE(Log::Contains("No free slot!"));
  EXPECT_EQ(Count(SoundKey::CantPickItem), 1);
  EXPECT_EQ(OnStation(), &cat);
  EXPECT_EQ(taken, 0);

  // A free hand: the finished pet comes back before any other can be put down.
  hands->DropItem(1);
  Tap();
  EXPECT_TRUE(bath.animalSlot->Empty());
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Hand(1).Get(), &cat);
  EXPECT_FALSE(bath.busy);
}

TEST_F(ServiceNodeTest, ClearDestroysAPetLeftOnTheStationAndStopsTheService) {
  hands->InsertCarriable(MakePet(AnimalType::CAT1));
  Tap();
  ASSERT_TRUE(bath.busy);
  Node& pet = OnStation()->GetNode();
  bath.Clear();
  EXPECT_TRUE(pet.Destroyed());
  EXPECT_FALSE(bath.busy);
  EXPECT_FALSE(bath.timer->Running());
  Frames(40);
  EXPECT_EQ(Count(SoundKey::ProcessComplete), 0) << "a cleared service never completes";
}

// The speed-up booster shortens a configured duration, never below the configured minimum.
TEST_F(ServiceNodeTest, BoosterDurationHasAFloorAndTheTutorialSpeedUpIsUndone) {
  struct Case {
    float configured, coefficient, minimal;
    bool boosted;
    float expected;
  };
  FoodNode& food = Station<FoodNode>("food", {5, 0});
  for (const Case& c : {Case{10, 0.5f, 2, true, 5}, Case{10, 0.5f, 7, true, 7}, Case{10, 0.5f, 7, false, 10},
                        Case{3, 0.5f, 0, true, 1.5f}}) {
    Config().bathUpgradesConfig.at(0).speed = c.configured;
    Config().foodDispenserUpgradesConfig.at(0).speed = c.configured;
    Config().speedUpCoefficient = c.coefficient;
    Config().minimalServiceDuration = c.minimal;
    bath.Setup(c.boosted);
    food.Setup(c.boosted);
    EXPECT_FLOAT_EQ(bath.currentDuration, c.expected) << c.configured << " × " << c.coefficient << ", floor " << c.minimal;
    EXPECT_FLOAT_EQ(food.delayForSpawn, c.expected) << "dispenser";
  }

  Config().tutorialServiceSpeedUpCoefficient = 0.2f;
  bath.SpeedUpByTutorial();
  EXPECT_FLOAT_EQ(bath.currentDuration, 0.3f);
  bath.SetCachedDuration();
  EXPECT_FLOAT_EQ(bath.currentDuration, 1.5f);
}

}  // namespace
}  // namespace pawlish
