// The stations that show their upgrade level, and the small pictures they move while working.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "game/app/MainScene.h"
#include "game/base/Game.h"
#include "game/floor/AnimatorMotion.h"
#include "game/floor/BathServiceView.h"
#include "game/floor/InteractableNode.h"
#include "game/floor/ServiceNode.h"
#include "game/floor/StationPicture.h"
#include "game/level/LevelManager.h"
#include "game/presentation/SalonIdleLife.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// Runs on the full main scene with no level in play, so the salon is in its idle state unless a
// test sets isPlaying itself.
class StationLooksTest : public ::testing::Test {
 protected:
  StationLooksTest() : scene(MainScene::Build(game)), level(scene.Level()) {
    Log::SetEchoToStderr(false);
    game.Tick(1.0f / 60);  // the upgrade switches start
  }
  Sprite& PictureOf(InteractableTag tag) {
    return *level.GetInteractableNodeWithTag(tag)->GetNode().Find("Picture")->GetComponent<Sprite>();
  }
  // Jumps straight to a level, up or down, without the steps of buying and waiting. The level is
  // set before upgradeComplete goes out, so listeners find the new value, and one tick passes
  // before a test looks at the result.
  void Upgrade(UpgradeType type, int to) {
    PlayerData& player = PlayerData::Instance();
    UpgradeData* upgrade = player.GetUpgrade(type);
    upgrade->SetLevel(to);
    player.upgradeComplete(*upgrade);
    game.Tick(1.0f / 60);
  }

  Game game;
  MainScene& scene;
  LevelManager& level;
};

// A delivered upgrade changes the station's picture on the floor at once, idle and working.
TEST_F(StationLooksTest, AStationsPictureFollowsItsUpgradeLevel) {
  struct Case {
    UpgradeType type;
    InteractableTag tag;
    int level;
    const char* idle;
  };
  // Levels count from 0 but picture names from 1, so level 2 shows bath_3.svg and level 0 has no
  // number. Both baths follow the same Bath upgrade.
  const Case cases[] = {
      {UpgradeType::Bath, InteractableTag::BATH1, 0, "art/salon/bath.svg"},
      {UpgradeType::Bath, InteractableTag::BATH1, 2, "art/salon/bath_3.svg"},
      {UpgradeType::Bath, InteractableTag::BATH2, 5, "art/salon/bath_6.svg"},
      {UpgradeType::GroomingTable, InteractableTag::GROOMING1, 3, "art/salon/grooming_table_4.svg"},
      {UpgradeType::FoodDispenser, InteractableTag::FOOD, 1, "art/salon/food_dispenser_2.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idle);
    Upgrade(c.type, c.level);
    Sprite& picture = PictureOf(c.tag);
    // The station is idle here, so the picture on show and the stored idle picture must be the
    // same.
    EXPECT_EQ(picture.picture, c.idle);
    const StationPicture& look = *picture.GetNode().GetComponent<StationPicture>();
    EXPECT_EQ(look.idlePicture, c.idle);
    EXPECT_NE(look.workingPicture.find("_working"), std::string::npos);
    // The last six characters carry the level. At level 2 the name must end in _3.svg; at level 0
    // it must end in ng.svg, the tail of _working.svg, which proves that no number follows.
    EXPECT_EQ(look.workingPicture.substr(look.workingPicture.size() - 6),
              c.level == 0 ? std::string("ng.svg") : "_" + std::to_string(c.level + 1) + ".svg");
  }
}

// A running bath shows the water and bubbles of the player's level only, and they go with it.
TEST_F(StationLooksTest, ARunningBathShowsTheWaterAndBubblesOfItsLevel) {
  Upgrade(UpgradeType::Bath, 2);
  auto& bath = static_cast<ServiceNode&>(*level.GetInteractableNodeWithTag(InteractableTag::BATH1));
  auto& view = *bath.GetNode().GetComponent<BathServiceView>();
  ASSERT_EQ(view.waterObjects.size(), 6u);
  ASSERT_EQ(view.bubblesAnimators.size(), 6u);
  // An active node is not enough: water counts as shown only if its motion also has its look on
  // show.
  auto waterShown = [&](size_t i) {
    const auto* motion = view.waterObjects[i]->GetComponentInChildren<AnimatorMotion>(true);
    return view.waterObjects[i]->ActiveSelf() && motion && motion->LookShown();
  };
  // The view is started on its own, without a pet or a station run. Ten seconds is far more than
  // the 30 ticks that follow, so the bath is still running when it is checked.
  view.StartService(10.0f);
  for (int i = 0; i < 30; ++i) game.Tick(1.0f / 60);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(waterShown(i), i == 2) << i;
  EXPECT_TRUE(view.bubblesAnimators[2]->GetNode().ActiveSelf());
  EXPECT_EQ(view.bubblesAnimators[2]->CurrentState(), "Active");
  EXPECT_FALSE(view.bubblesAnimators[1]->GetNode().ActiveSelf());

  // Ends the bath after half a second of its ten, then allows one second for the water to go.
  view.Finish();
  for (int i = 0; i < 60; ++i) game.Tick(1.0f / 60);
  EXPECT_FALSE(waterShown(2)) << "the water goes with the bath";
  EXPECT_EQ(view.bubblesAnimators[2]->CurrentState(), "Idle");
}

// Between levels a pet sits on each cushion and the assistant waits; a played level has only its
// own.
TEST_F(StationLooksTest, TheSalonBetweenLevelsHasItsPetsAndAssistantAndALevelHasNone) {
  SalonIdleLife* life = scene.salon->GetComponentInChildren<SalonIdleLife>(true);
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->Shown());
  ASSERT_EQ(life->pets.size(), 3u) << "one per cushion";
  for (auto& pet : life->pets) EXPECT_TRUE(pet->ActiveSelf());
  ASSERT_TRUE(life->assistant && life->assistant->ActiveSelf());
  level.maxTime = 1.0e6f;
  level.isPlaying = true;
  // The idle pets and assistant follow isPlaying from a frame step, so each change of the flag
  // needs a tick before it is checked.
  game.Tick(1.0f / 60);
  EXPECT_FALSE(life->Shown());
  for (auto& pet : life->pets) EXPECT_FALSE(pet->ActiveSelf());
  EXPECT_FALSE(life->assistant->ActiveSelf());
  level.isPlaying = false;
  game.Tick(1.0f / 60);
  EXPECT_TRUE(life->pets[0]->ActiveSelf());
}

}  // namespace
}  // namespace pawlish
