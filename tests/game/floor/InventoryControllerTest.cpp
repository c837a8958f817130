/*
 * Drives the two-handed inventory through a one-point salon: items and pets go in with
 * InsertCarriable, leave with TakeCarriables, TakePrioritizedAnimal or the Drop calls, and the
 * tests read back the slots, the hand displays and what the fake figure recorded. Hand 0 is the
 * left one and hand 1 the right one. The last test leaves the fixture aside and feeds the free
 * function PrioritizedAnimal a table of pets and waiting visitors.
 */
#include "game/floor/InventoryController.h"

#include <gtest/gtest.h>

#include "SalonFixture.h"
#include "game/floor/AnimalPriority.h"

namespace pawlish {
namespace {

using enum ServiceType;

// Open needs a spawn point by name, so the salon gets a single point. The DROP_ITEMS goal makes
// the level count discards; Dropped reads the front goal, so this one must stay first in the list.
class InventoryControllerTest : public SalonFixture {
 protected:
  InventoryControllerTest() {
    Point("home", {0, 0});
    Open("home");
    level->currentAdditionalGoals.emplace_back(LevelGoalData{LevelEventType::DROP_ITEMS, 10});
  }
  int Dropped() const { return level->currentAdditionalGoals.front().currentValue; }
};

TEST_F(InventoryControllerTest, PickUpsFillTheFirstFreeHandAndTellTheFigure) {
  Item& toy = MakeItem(ItemType::ITEM_1);
  Animal& cat = MakePet(AnimalType::CAT1);
  Item& food = MakeItem(ItemType::FOOD);

  hands->InsertCarriable(toy);
  EXPECT_EQ(figure->hands.back(), std::make_pair(true, false));
  hands->InsertCarriable(cat);
  EXPECT_EQ(Hand(1).Get(), &cat) << "left full: the right hand";
  EXPECT_FALSE(FigureOf(cat).animating) << "held with its animation off";
  // The figure appends one pair per refresh, so an unchanged length proves that no refresh came,
  // even one with the same values.
  const size_t refreshes = figure->hands.size();
  hands->InsertCarriable(food);
  EXPECT_EQ(figure->hands.size(), refreshes) << "both full: nothing happens, nothing is refreshed";
  EXPECT_EQ(food.GetNode().Parent(), &Root());

  // The toy leaves hand 0 while the cat stays in hand 1, hence (false, true). The food goes into
  // the gap, and GetAll lists it before the cat because it goes by hand and not by pick-up time.
  hands->TakeCarriables({&toy});
  EXPECT_EQ(figure->hands.back(), std::make_pair(false, true));
  hands->InsertCarriable(food);
  EXPECT_EQ(Hand(0).Get(), &food) << "the left hand is first again once empty";
  EXPECT_EQ(hands->GetAll(), (std::vector<Carriable*>{&food, &cat}));
  EXPECT_EQ(hands->GetAnimal(), &cat);
}

TEST_F(InventoryControllerTest, HandDisplaysShowWhatIsHeld) {
  // The display's pet node starts bare, so a fake figure is put on it before the pick-up to record
  // the kind and services the display is given.
  FakeAnimalFigure& still = HandView(1).animalView->AddComponent<FakeAnimalFigure>();
  Animal& dog = MakePet(AnimalType::DOG2);
  dog.appliedServices = {BATH};
  hands->InsertCarriable(MakeItem(ItemType::ITEM_3));
  hands->InsertCarriable(dog);

  EXPECT_TRUE(HandView(0).cross->ActiveSelf());
  EXPECT_TRUE(HandView(0).itemView->GetNode().ActiveSelf());
  EXPECT_FALSE(HandView(0).emptyHandView->ActiveSelf());
  EXPECT_TRUE(HandView(1).animalView->ActiveSelf());
  EXPECT_EQ(still.shownKind, AnimalType::DOG2);
  EXPECT_EQ(still.shownServices, std::vector<ServiceType>{BATH});
  EXPECT_FALSE(still.animating) << "frozen on its first pose";

  hands->DropItem(1);
  EXPECT_FALSE(HandView(1).cross->ActiveSelf());
  EXPECT_FALSE(HandView(1).animalView->ActiveSelf());
  EXPECT_TRUE(HandView(1).emptyHandView->ActiveSelf());
}

TEST_F(InventoryControllerTest, DiscardingDestroysAndCountsOnlyWhatWasHeld) {
  int discards = 0;
  hands->onItemDiscard += [&] { ++discards; };
  // Hand 0 is empty and index 5 lies beyond the two hands; both calls must return without an event
  // or a count.
  hands->DropItem(0);
  hands->DropItem(5);
  EXPECT_EQ(discards, 0);
  EXPECT_EQ(Dropped(), 0) << "an empty hand sends no event";

  Animal& cat = MakePet(AnimalType::CAT1);
  // Watches the cat without keeping it alive, so it can turn false once the cat is destroyed. The
  // check comes one frame after the drop.
  Ref<Animal> held(cat);
  hands->InsertCarriable(cat);
  hands->InsertCarriable(MakeItem(ItemType::FOOD));
  hands->DropAllItems();
  EXPECT_EQ(discards, 2);
  EXPECT_EQ(Dropped(), 2) << "a pet counts as a dropped item too";
  Frames(1);
  EXPECT_FALSE(held) << "destroyed";
}

TEST_F(InventoryControllerTest, AStationTakesThePetLackingItsServiceWhicheverHandHoldsIt) {
  Animal& dog = MakePet(AnimalType::DOG1);
  dog.ApplyService(BATH);
  Animal& cat = MakePet(AnimalType::CAT1);
  hands->InsertCarriable(dog);
  hands->InsertCarriable(cat);

  // The dog in hand 0 already has BATH, so the cat in hand 1 is taken. The second call finds just
  // the dog and gives nullptr, leaving it in place until a service it lacks is asked for.
  EXPECT_EQ(hands->TakePrioritizedAnimal(BATH), &cat);
  EXPECT_EQ(hands->TakePrioritizedAnimal(BATH), nullptr) << "a pet that has the service never goes again";
  EXPECT_EQ(Hand(0).Get(), &dog);
  EXPECT_EQ(hands->TakePrioritizedAnimal(GROOMING1), &dog);
}

TEST(PrioritizedAnimal, OldestOpenOrderFirstThenTheLowerSlot) {
  Game game;
  Node& root = game.GetScene().Root();
  auto pet = [&](AnimalType kind, std::vector<ServiceType> services = {}) {
    Animal& a = root.AddChild("pet").AddComponent<Animal>();
    a.animalType = kind;
    a.appliedServices = std::move(services);
    return &a;
  };
  Animal* dogLeft = pet(AnimalType::DOG1);
  Animal* dogRight = pet(AnimalType::DOG1);
  Animal* cat = pet(AnimalType::CAT1);
  Animal* groomedDog = pet(AnimalType::DOG1, {GROOMING1});
  const DateTime early = DateTime::FromCivil(2026, 3, 14, 10, 0, 0);
  const DateTime late = DateTime::FromCivil(2026, 3, 14, 10, 0, 5);
  // The last field says that the visitor already has a pet; such an order no longer competes.
  const OrderDemand catGrooming{late, AnimalType::CAT1, {GROOMING1}, false};
  const OrderDemand dogGrooming{early, AnimalType::DOG1, {BATH, GROOMING1}, false};
  const OrderDemand catEarly{early, AnimalType::CAT1, {GROOMING1}, false};
  const OrderDemand catServed{early, AnimalType::CAT1, {GROOMING1}, true};
  const OrderDemand catBathOnly{early, AnimalType::CAT1, {BATH}, false};

  struct Case {
    const char* what;
    std::vector<Animal*> animals;
    std::vector<OrderDemand> visitors;
    Animal* expected;
  };
  // Animals are listed in slot order and visitors in counter order; GROOMING1 is the service asked
  // for. In the first case the cat's order comes first at the counter but dates from 10:00:05,
  // while the dog's dates from 10:00:00, so the dog wins from the second slot.
  const Case cases[] = {
      {"the earliest order wins over counter order", {cat, dogLeft}, {catGrooming, dogGrooming}, dogLeft},
      {"equal times keep counter order", {dogLeft, cat}, {catEarly, dogGrooming}, cat},
      {"two candidates of the kind: the lower slot", {dogLeft, dogRight}, {dogGrooming}, dogLeft},
      {"a visitor who has a pet is skipped", {cat, dogLeft}, {catServed, catGrooming}, cat},
      {"a visitor who did not order the service is skipped", {cat}, {catBathOnly}, nullptr},
      {"a pet that has the service is no candidate", {groomedDog, dogRight}, {dogGrooming}, dogRight},
      {"nobody waits", {cat}, {}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(PrioritizedAnimal(c.animals, GROOMING1, c.visitors), c.expected) << c.what;
}

}  // namespace
}  // namespace pawlish
