/*
 * Checks how a station answers taps, work and refusals, using the full main scene instead of a
 * small fixture. The fixture sets up the stations and the assistant, puts the level into play, and
 * the tests tick the game at 60 frames a second. OnTap goes through the assistant's queue, so its
 * effect on the station comes only after the walk, while Interact reaches the station at once.
 */
#include "game/floor/StationFeedback.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/app/MainScene.h"
#include "game/base/Game.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/NavigationMarkerView.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/InventorySlotView.h"
#include "game/floor/Item.h"
#include "game/floor/ShopNode.h"
#include "game/base/AudioService.h"
#include <algorithm>
#include <vector>
#include "game/level/LevelManager.h"

namespace pawlish {
namespace {

class StationFeedbackTest : public ::testing::Test {
 protected:
  StationFeedbackTest() : scene(MainScene::Build(game)), level(scene.Level()) {
    Log::SetEchoToStderr(false);
    for (auto& station : level.interactableNodes) station->Setup(false);
    scene.Assistant().Setup(false);
    // The tests tick about two minutes at most, so this limit keeps the level from running out
    // under them.
    level.maxTime = 1.0e6f;
    level.isPlaying = true;
  }
  // The tag must belong to a station of the built scene, since the result is dereferenced at once.
  InteractableNode& Tagged(InteractableTag tag) { return *level.GetInteractableNodeWithTag(tag); }
  static StationFeedback& Feedback(InteractableNode& station) { return *station.GetNode().GetComponent<StationFeedback>(); }
  void Run(float seconds) {
    // The cast drops any part of a frame: 0.1 seconds is 6 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game.Tick(1.0f / 60);
  }

  Game game;
  MainScene& scene;
  LevelManager& level;
};

// The busy mark and the pulsing ring are there exactly while the station works.
TEST_F(StationFeedbackTest, BusyMarkFollowsTheStationsWork) {
  auto& bath = static_cast<ServiceNode&>(Tagged(InteractableTag::BATH1));
  StationFeedback& feedback = Feedback(bath);
  ASSERT_TRUE(feedback.busyMark && feedback.timerRing);
  Run(0.1f);
  EXPECT_FALSE(feedback.BusyMarkShown());

  // The order matters: the assistant first fetches a pet, then brings it to the bath. With empty
  // hands the bath would refuse and never become busy.
  Tagged(InteractableTag::SPAWNER1).OnTap();
  bath.OnTap();
  // At most 3600 ticks, a minute of play, so a bath that never starts fails the assertion below
  // instead of looping forever.
  for (int i = 0; i < 60 * 60 && !bath.busy; ++i) game.Tick(1.0f / 60);
  ASSERT_TRUE(bath.busy);
  Run(0.3f);
  EXPECT_TRUE(feedback.BusyMarkShown());
  EXPECT_GT(feedback.timerRing->LocalScale().x, 1.001f) << "the ring pulses while the bath works";

  for (int i = 0; i < 60 * 60 && bath.busy; ++i) game.Tick(1.0f / 60);
  ASSERT_FALSE(bath.busy);
  Run(0.1f);
  EXPECT_FALSE(feedback.BusyMarkShown());
  EXPECT_FLOAT_EQ(feedback.timerRing->LocalScale().x, 1.0f);
}

// Every tap squashes the picture and flashes the halo; only the taps the queue refuses (a third
// for one station, a fifth in all) shake it; a taken tap pops the badge.
TEST_F(StationFeedbackTest, TapsAreAnsweredAndRefusedTapsShake) {
  InteractableNode& spot = Tagged(InteractableTag::SPAWNER1);
  InteractableNode& shelf = Tagged(InteractableTag::ITEM_2);
  InteractableNode& food = Tagged(InteractableTag::FOOD);
  StationFeedback& spotFeedback = Feedback(spot);
  StationFeedback& shelfFeedback = Feedback(shelf);
  ASSERT_TRUE(spotFeedback.picture && spotFeedback.glow);
  // Taken before the first tap, so the test holds for whatever scale the scene gives the picture.
  const Vec2 rest = spotFeedback.picture->LocalScale();

  spot.OnTap();
  EXPECT_EQ(spotFeedback.Presses(), 1);
  EXPECT_TRUE(spotFeedback.glow->GetNode().ActiveSelf());
  // No tick has run yet, so the tap itself must set the smaller scale that the pop grows from.
  EXPECT_LT(spot.markerView->markerContainer->LocalScale().x, 1.0f) << "the badge pops in";
  Run(0.05f);
  EXPECT_NE(spotFeedback.picture->LocalScale().y, rest.y) << "squashed";
  Run(0.6f);
  EXPECT_FLOAT_EQ(spotFeedback.picture->LocalScale().y, rest.y);
  EXPECT_FALSE(spotFeedback.glow->GetNode().ActiveSelf()) << "the halo goes out";
  EXPECT_FLOAT_EQ(spot.markerView->markerContainer->LocalScale().x, 1.0f);

  // The first tap must still be in the queue 39 ticks after it was made. That makes this tap the
  // second for the station, and only the next one is refused.
  spot.OnTap();
  spot.OnTap();  // a third for one station
  EXPECT_EQ(spotFeedback.Presses(), 3);
  EXPECT_EQ(spotFeedback.Refusals(), 1);
  shelf.OnTap();
  shelf.OnTap();
  EXPECT_EQ(shelfFeedback.Refusals(), 0) << "four in the queue";
  // The dispenser has no tap of its own waiting, so this refusal comes from the total of four: two
  // for the spawner and two for the shelf.
  food.OnTap();  // a fifth
  EXPECT_EQ(Feedback(food).Refusals(), 1);
  EXPECT_EQ(scene.Assistant().interactionQueue.size(), 4u);

  // The shake ends where it began.
  const Vec2 home = shelfFeedback.picture->LocalPosition();
  shelf.OnTap();
  Run(0.1f);
  EXPECT_NE(shelfFeedback.picture->LocalPosition().x, home.x);
  Run(0.6f);
  EXPECT_FLOAT_EQ(shelfFeedback.picture->LocalPosition().x, home.x);
}

// A station that cannot serve the hands shakes their plates red with a cross; the refusal sound
// plays only where the hands were full.
TEST_F(StationFeedbackTest, RefusedHandsShowOnTheirPlates) {
  InventoryController& hands = *scene.Assistant().inventory;
  ASSERT_EQ(hands.slotViews.size(), 2u);
  InventorySlotView& left = *hands.slotViews[0];
  std::vector<SoundKey> sounds;
  game.Audio()->onSoundPlayed.Subscribe([&](SoundKey key) { sounds.push_back(key); });
  int refusals = 0;
  hands.onRefused.Subscribe([&] { ++refusals; });

  auto& bath = static_cast<ServiceNode&>(Tagged(InteractableTag::BATH1));
  // Called directly, so the refusal can be counted without waiting for a walk.
  bath.Interact(scene.Assistant());  // nothing to bathe in empty hands
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(left.RefusalShown());
  // Other sounds may play here; only the refusal sound is ruled out.
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), SoundKey::CantPickItem) == sounds.end());
  Run(1.0f);
  EXPECT_FALSE(left.RefusalShown());

  for (InteractableTag shelf : {InteractableTag::ITEM_1, InteractableTag::ITEM_2}) {
    Node& toy = Instantiate(static_cast<ShopNode&>(Tagged(shelf)).itemPrefab, game.GetScene().Root());
    hands.InsertCarriable(*toy.GetComponent<Item>());
  }
  // Emptied after the hands are filled, because the comparison below expects exactly one sound.
  sounds.clear();
  Tagged(InteractableTag::SPAWNER1).Interact(scene.Assistant());
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(left.RefusalShown() && hands.slotViews[1]->RefusalShown());
  EXPECT_EQ(sounds, std::vector<SoundKey>{SoundKey::CantPickItem});
  Run(1.0f);
  EXPECT_FALSE(left.RefusalShown());
  // A red tint lowers the green channel, so green back at 1 shows that the tint has gone.
  EXPECT_FLOAT_EQ(left.plate->color.g, 1.0f) << "the red tint goes";
}

}  // namespace
}  // namespace pawlish
