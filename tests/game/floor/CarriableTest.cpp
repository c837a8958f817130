/*
 * Checks what happens to pets and items as they pass through slots: services recorded on a pet,
 * the look a slot gives to what it holds, the events raised on the way in and out, and the picture
 * an item shows. Things are moved with Insert and Take, and the results are read from the node
 * tree and from the fake figure, which remembers the last values it was given. Insert raises its
 * event before it applies the slot's look, and Take leaves the node where it was.
 */
#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Sprite.h"
#include "game/floor/UpgradableObject.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

using enum ServiceType;

class CarriableTest : public FloorFixture {};

TEST_F(CarriableTest, ServiceChecksCompareMembershipNotCounts) {
  Animal& pet = MakePet(AnimalType::DOG1);
  pet.ApplyService(BATH);
  pet.ApplyService(GROOMING1);
  pet.ApplyService(BATH);

  EXPECT_EQ(pet.appliedServices, (std::vector{BATH, GROOMING1, BATH})) << "a repeat is kept";
  EXPECT_EQ(FigureOf(pet).shownServices, pet.appliedServices) << "the figure gets the whole list";
  EXPECT_TRUE(Log::Contains("BATH applied to animal"));
  EXPECT_EQ(pet.ToString(), "Animal: BATH GROOMING1 BATH ");

  struct Case {
    std::vector<ServiceType> asked;
    bool expected;
  };
  // An empty request is met by any pet, order does not matter, and one missing service is enough
  // to fail.
  for (const Case& c : {Case{{}, true}, Case{{BATH}, true}, Case{{GROOMING1, BATH}, true},
                        Case{{BATH, GROOMING2}, false}, Case{{GROOMING2}, false}}) {
    EXPECT_EQ(pet.HasAllServicesApplied(c.asked), c.expected) << c.asked.size() << " asked";
  }
  EXPECT_FALSE(MakePet(AnimalType::CAT1).HasServiceApplied(BATH));
}

TEST_F(CarriableTest, InsertTakesThePetUnderTheSlotAndAppliesTheSlotSettings) {
  Slot& table = MakeSlot("table", {3, -1});
  // These settings differ from what the untouched cushion slot applies later, so the second insert
  // has to change each of them back.
  table.playAnimalAnimations = false;
  table.showAnimalShadow = true;
  table.flipToLeft = false;
  table.sortingOrder = 42;
  Slot& cushion = MakeSlot("cushion", {-4, 2});

  Animal& pet = MakePet(AnimalType::CAT1);
  pet.GetNode().SetPosition({7, 7});
  Animator& animator = pet.GetNode().AddComponent<Animator>();
  std::vector<std::string> trace;
  // Records whether the shadow was already on when the event arrived, which shows the order of the
  // two steps inside Insert.
  table.onInsert += [&](Slot& s, Carriable* c) {
    EXPECT_EQ(&s, &table);
    EXPECT_EQ(c, &pet);
    trace.push_back(FigureOf(pet).shadow ? "insert after shadow" : "insert");
  };

  table.Insert(pet, true);
  EXPECT_EQ(trace, std::vector<std::string>{"insert"}) << "raised before the pet takes the slot's look";
  EXPECT_EQ(table.Get(), &pet);
  EXPECT_EQ(pet.GetNode().Parent(), &table.GetNode());
  EXPECT_EQ(pet.GetNode().Position(), (Vec2{3, -1}));
  EXPECT_FALSE(animator.Enabled());
  FakeAnimalFigure& figure = FigureOf(pet);
  EXPECT_FALSE(figure.animating);
  EXPECT_TRUE(figure.shadow);
  EXPECT_LT(pet.GetNode().LocalScale().x, 0) << "faces the other way";
  EXPECT_EQ(figure.sortingOrder, 42);

  // From a slot that froze it into one that animates: it resumes at full speed and faces back.
  table.Take();
  // Switched on by hand, so the next check shows only that passing false does not turn the
  // Animator off.
  animator.SetEnabled(true);
  cushion.Insert(pet, false);
  EXPECT_TRUE(animator.Enabled()) << "false keeps the animation running";
  EXPECT_TRUE(figure.animating);
  // Stopping the fake's animations also set its time scale to 0, so a value of 1 means the slot
  // restored it.
  EXPECT_FLOAT_EQ(figure.timeScale, 1.0f);
  EXPECT_FALSE(figure.shadow);
  EXPECT_GT(pet.GetNode().LocalScale().x, 0);
  EXPECT_EQ(pet.GetNode().Position(), (Vec2{-4, 2}));
  EXPECT_EQ(figure.sortingOrder, 10);
}

TEST_F(CarriableTest, TakeLeavesTheThingInPlaceAndReportsAnEmptySlotToo) {
  Slot& slot = MakeSlot("slot", {1, 1});
  std::vector<Carriable*> removed;
  slot.onRemove += [&](Slot&, Carriable* c) { removed.push_back(c); };

  // Taking from an empty slot returns null and still raises onRemove, so a handler has to accept a
  // null Carriable.
  EXPECT_EQ(slot.Take(), nullptr);
  Item& toy = MakeItem(ItemType::ITEM_2);
  slot.Insert(toy, true);
  EXPECT_EQ(slot.Take(), &toy);
  EXPECT_TRUE(slot.Empty());
  EXPECT_EQ(removed, (std::vector<Carriable*>{nullptr, &toy}));
  EXPECT_EQ(toy.GetNode().Parent(), &slot.GetNode()) << "the receiver's Insert moves it";
}

TEST_F(CarriableTest, SortingOrderOfAnEmptySlotWaitsForTheNextThing) {
  Slot& hand = MakeSlot("hand");
  // The slot keeps the order while it is empty and hands it over at the next Insert.
  hand.SetSortingOrder(31);
  Item& toy = MakeItem(ItemType::ITEM_1);
  Sprite& picture = toy.GetNode().AddChild("picture").AddComponent<Sprite>();
  toy.spriteRenderer = picture;
  hand.Insert(toy, true);
  EXPECT_EQ(picture.GetNode().DrawOrder(), 31);
  hand.SetSortingOrder(12);
  EXPECT_EQ(picture.GetNode().DrawOrder(), 12) << "held content follows at once";
}

TEST_F(CarriableTest, ItemPictureFollowsThePlayersUpgradeLevel) {
  Item& food = MakeItem(ItemType::FOOD);
  EXPECT_EQ(food.CurrentAppearance(), "") << "no upgradable pictures";
  auto& upgradable = food.GetNode().AddComponent<UpgradableObject>();
  upgradable.upgradeType = UpgradeType::PetFood;
  upgradable.upgradableSprites.push_back({food.spriteRenderer, {"food_1.svg", "food_2.svg"}});
  EXPECT_EQ(food.CurrentAppearance(), "food_1.svg");
  // The level picks the entry in the list of pictures: level 1 gives the second one, food_2.svg.
  PlayerData::Instance().GetUpgrade(UpgradeType::PetFood)->SetLevel(1);
  EXPECT_EQ(food.CurrentAppearance(), "food_2.svg");
}

}  // namespace
}  // namespace pawlish
