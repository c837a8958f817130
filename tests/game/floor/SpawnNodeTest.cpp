/*
 * Checks a spot that offers a pet and puts out a new one some time after the old one is taken. The
 * fixture configures the spot with one dog template and a delay of one second before opening it
 * and calling Setup, so a test starts with a pet already in the slot. Taps go through the
 * assistant's hands, and frames are then run to let the delay pass or to show that it does not.
 */
#include "game/floor/SpawnNode.h"

#include <gtest/gtest.h>

#include "SalonFixture.h"

namespace pawlish {
namespace {

class SpawnNodeTest : public SalonFixture {
 protected:
  SpawnNodeTest() : spot(Station<SpawnNode>("spot", {0, 0}, {}, InteractableTag::SPAWNER2)) {
    spot.animalSlot = &spot.GetNode().AddChild("AnimalSlot").AddComponent<Slot>();
    spot.animalToSpawn = AnimalType::DOG1;
    spot.delayForSpawn = 1.0f;
    spot.onAnimalTaken.Subscribe([this] { ++taken; });
    spot.spawnData = &templates;
    templates.animals.push_back({AnimalType::DOG1, [](Node& parent) -> Node& {
      Node& node = parent.AddChild("dog");
      node.AddComponent<Animal>().animalType = AnimalType::DOG1;
      node.AddComponent<FakeAnimalFigure>();
      return node;
    }});
    Open("spot");
    spot.Setup(false);
  }
  Animal* Pet() const { return static_cast<Animal*>(spot.animalSlot->Get()); }
  void Tap() {
    Sounds().clear();
    spot.Interact(*assistant);
  }
  // Whole frames covering `seconds`.
  void Wait(float seconds) { Frames(static_cast<int>(seconds / DT) + 1); }

  SpawnData templates;
  SpawnNode& spot;
  int taken = 0;
};

TEST_F(SpawnNodeTest, ATakenPetComesBackAfterTheDelayWhichStandsStillWhilePaused) {
  ASSERT_NE(Pet(), nullptr);
  EXPECT_EQ(FigureOf(*Pet()).shownKind, AnimalType::DOG1) << "the figure was set up";
  Animal* first = Pet();
  Tap();
  EXPECT_EQ(hands->GetAnimal(), first);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Pet(), nullptr);

  // An empty spot: nothing happens, no sound.
  Tap();
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(taken, 1);

  // Nine frames here and nine after the pause make 18, enough for the 16 that one second takes.
  // The 33 paused frames between them would finish the delay alone if they counted.
  Wait(0.5f);
  GameManager::SetPause(true);
  Wait(2.0f);
  EXPECT_EQ(Pet(), nullptr) << "the delay does not run while paused";
  GameManager::SetPause(false);
  Wait(0.5f);
  ASSERT_NE(Pet(), nullptr);
  EXPECT_NE(Pet(), first);

  // Both hands full: the pet stays and the refusal sounds.
  hands->InsertCarriable(MakeItem(ItemType::ITEM_1));
  // The first pet is still held, so the one item added above fills the second hand.
  Tap();
  EXPECT_EQ(Count(SoundKey::CantPickItem), 1);
  EXPECT_NE(Pet(), nullptr);
}

TEST_F(SpawnNodeTest, APetTakenJustBeforeTheUnloadNeverComesBackAndTheNextLevelHasOne) {
  Tap();
  ASSERT_EQ(Pet(), nullptr);
  spot.Clear();  // level unload
  Wait(3.0f);
  EXPECT_EQ(Pet(), nullptr) << "the pending spawn went with the unload";

  spot.Clear();
  spot.Setup(false);
  std::vector<Animal*> pets;
  spot.GetNode().GetComponentsInChildren<Animal>(pets, true);
  EXPECT_EQ(pets.size(), 1u);
  // Three times the delay: a spawn still pending would show up as a second pet.
  Wait(3.0f);
  pets.clear();
  spot.GetNode().GetComponentsInChildren<Animal>(pets, true);
  EXPECT_EQ(pets.size(), 1u) << "exactly one pet per spot";
}

}  // namespace
}  // namespace pawlish
