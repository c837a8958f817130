/*
 * Runs the food dispenser and a toy shelf against the assistant's hands. The fixture wires the
 * dispenser's two slots, its view and a packet maker, then Start sets the upgrade level and begins
 * production. Frames drop packets into the slots, and a packet can be taken only once its slot is
 * readyToBeTaken. Refusals are seen through the sounds played, which Tap clears first.
 */
#include "game/floor/FoodNode.h"

#include <gtest/gtest.h>

#include "SalonFixture.h"
#include "game/floor/ShopNode.h"

namespace pawlish {
namespace {

class FoodNodeTest : public SalonFixture {
 protected:
  FoodNodeTest() : food(Station<FoodNode>("food", {0, 0}, {}, InteractableTag::FOOD)) {
    food.mainItemSlot = &food.GetNode().AddChild("Main").AddComponent<Slot>();
    food.secondarySlot = &food.GetNode().AddChild("Secondary").AddComponent<Slot>();
    food.activeView = &food.GetNode().AddChild("Look");
    // The tests cast what the slots hold to Item, so the packet node has to carry that component.
    food.packetPrefab = [](Node& parent) -> Node& {
      Node& node = parent.AddChild("packet");
      node.AddComponent<Item>();
      return node;
    };
    // One speed for all levels keeps the waiting times the same whichever level a test starts.
    for (auto& rung : Config().foodDispenserUpgradesConfig) rung.speed = 1.0f;
    Open("food");
  }
  void Start(int level) {
    // The level is set before Setup and OnLevelStart, so the dispenser starts out with it.
    Player().GetUpgrade(UpgradeType::FoodDispenser)->SetLevel(level);
    food.Setup(false);
    food.OnLevelStart();
  }
  // Frames until the condition holds (or a limit), returning the frames run.
  template <class F>
  int Until(F condition, int limit = 200) {
    int frames = 0;
    while (!condition() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  void Tap() {
    Sounds().clear();
    food.Interact(*assistant);
  }
  bool Held(const Slot& slot) const { return !slot.Empty(); }

  FoodNode& food;
};

TEST_F(FoodNodeTest, LevelOneKeepsOnePacketAndLevelTwoFillsBothPlacesOneAfterTheOther) {
  struct Case {
    int level;
    bool secondary;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    food.Clear();
    Start(c.level);
    Until([&] { return food.mainItemSlot->readyToBeTaken; });
    ASSERT_TRUE(food.mainItemSlot->readyToBeTaken);
    // At level 1 the second place stays empty, so this wait uses up its 60 frames; that is the
    // expected outcome there.
    Until([&] { return food.secondarySlot->readyToBeTaken; }, 60);
    EXPECT_EQ(Held(*food.secondarySlot), c.secondary);
    EXPECT_FALSE(food.busy) << "both usable places full: the dispenser waits";

    // A tap takes the main packet first; production restarts for the free place.
    Item* main = static_cast<Item*>(food.mainItemSlot->Get());
    Tap();
    EXPECT_EQ(Hand(0).Get(), main);
    EXPECT_EQ(main->itemType, ItemType::FOOD);
    // Production picks up the free place during the next frame, not within the tap.
    Frames(1);
    EXPECT_TRUE(food.busy);
    hands->Clear();
  }
}

TEST_F(FoodNodeTest, APacketStillDroppingCannotBeTakenAndFullHandsAreRefused) {
  Start(1);
  // Stops in the first frame that has a packet in the slot, while it is still dropping.
  Until([&] { return Held(*food.mainItemSlot); });
  ASSERT_TRUE(Held(*food.mainItemSlot));
  ASSERT_FALSE(food.mainItemSlot->readyToBeTaken) << "just dropped";
  Tap();
  EXPECT_TRUE(hands->slots[0]->Empty()) << "the 0.16 s drop is not over";
  EXPECT_TRUE(Sounds().empty());

  const int frames = Until([&] { return food.mainItemSlot->readyToBeTaken; });
  // Two frames give 0.125 s, short of 0.16; the third brings 0.1875.
  EXPECT_EQ(frames, 3) << "0.16 s at 1/16 s frames";

  hands->InsertCarriable(MakeItem(ItemType::ITEM_1));
  hands->InsertCarriable(MakeItem(ItemType::ITEM_2));
  Tap();
  EXPECT_EQ(Count(SoundKey::CantPickItem), 1);
  EXPECT_TRUE(Held(*food.mainItemSlot)) << "the packet stays";

  food.Clear();
  Tap();
  EXPECT_EQ(Count(SoundKey::CantPickItem), 1) << "full hands are refused even with no packet ready";
}

TEST_F(FoodNodeTest, AHiddenDispenserProducesNothingThatLevel) {
  // Hidden before Start, because the view has to be off when the level begins.
  food.activeView->SetActive(false);
  Start(2);
  Frames(60);
  EXPECT_FALSE(Held(*food.mainItemSlot));
  EXPECT_FALSE(food.busy);
}

TEST_F(FoodNodeTest, AShelfHandsOutAToyForEveryFreeHand) {
  ShopNode& shelf = Station<ShopNode>("shelf", {3, 0}, {}, InteractableTag::ITEM_2);
  shelf.shopItem = ItemType::ITEM_2;
  shelf.itemPrefab = [](Node& parent) -> Node& {
    Node& node = parent.AddChild("toy");
    node.AddComponent<Item>();
    return node;
  };
  // One hand is already taken, so the shelf can fill only the other. The second visit then finds
  // both full and is refused.
  hands->InsertCarriable(MakeItem(ItemType::FOOD));
  shelf.Interact(*assistant);
  Frames(1);
  ASSERT_FALSE(Hand(1).Empty());
  EXPECT_EQ(static_cast<Item*>(Hand(1).Get())->itemType, ItemType::ITEM_2);
  EXPECT_FALSE(assistant->blocked);
  Sounds().clear();
  shelf.Interact(*assistant);
  EXPECT_EQ(Count(SoundKey::CantPickItem), 1);
  EXPECT_TRUE(Log::Contains("<color=red>Has no free slot</color>"));
}

}  // namespace
}  // namespace pawlish
