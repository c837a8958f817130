// A salon object's look follows its station kind: the second bath and table by the ladders'
// `numberOf`, every other station by the level its ladder opens at, the pictures by the level.
#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/floor/UpgradableObject.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// Fills the upgrade ladders by hand, so the expected looks depend on the numbers below and not on
// the game's own data.
class UpgradableObjectTest : public FloorFixture {
 protected:
  void SetUp() override {
    FloorFixture::SetUp();
    GameData& c = GameDataManager::Instance().gameData;
    c.bathUpgradesConfig.assign(3, BathUpgradesConfig{});
    c.groomingTableUpgradesConfig.assign(3, GroomingTableUpgradesConfig{});
    c.foodDispenserUpgradesConfig.assign(2, FoodDispenserUpgradesConfig{});
    // The index is the level: at level 1 the ladder counts two, so the second bath or table is
    // there, and at levels 0 and 2 it is not.
    const int counts[] = {1, 2, 1};  // a later entry may take the second one away again
    for (int i = 0; i < 3; ++i) {
      c.bathUpgradesConfig[static_cast<size_t>(i)].numberOf = counts[i];
      c.groomingTableUpgradesConfig[static_cast<size_t>(i)].numberOf = counts[i];
    }
    c.foodDispenserUpgradesConfig[0].levelAvailable = 4;
  }

  struct Made {
    UpgradableObject& object;
    Node& active;
    Node& inactive;
    Sprite& sprite;
  };
  // The two views and the picture hang beside the object and not below it, so hiding a view cannot
  // switch off the object that controls it.
  Made Make(UpgradeType type, bool secondOne) {
    Node& node = Root().AddChild(std::string("upgradable ") + ToString(type));
    Node& active = Root().AddChild("active");
    Node& inactive = Root().AddChild("inactive");
    Sprite& sprite = Root().AddChild("picture").AddComponent<Sprite>();
    auto& object = node.AddComponent<UpgradableObject>();
    object.upgradeType = type;
    object.secondOne = secondOne;
    object.activeView = active;
    object.innactiveView = inactive;
    object.upgradableSprites.push_back({sprite, {"level0.svg", "level1.svg", "level2.svg"}});
    // The fields must be set before this frame, in which the object brings its view up to date for
    // the first time.
    Frames(1);
    return {object, active, inactive, sprite};
  }
  static PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(UpgradableObjectTest, TheSecondBathAndTableAreThereWhileTheirLadderCountsTwo) {
  for (UpgradeType type : {UpgradeType::GroomingTable, UpgradeType::Bath}) {
    SCOPED_TRACE(ToString(type));
    Made second = Make(type, true);
    Made first = Make(type, false);
    // Going through level 2 matters: the second one has to disappear again, so the view cannot
    // simply stay on once shown.
    const struct {
      int level;
      bool secondShown;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.level);
      Player().GetUpgrade(type)->SetLevel(c.level);
      // A plain SetLevel is not a delivery, so the test asks for the update itself.
      second.object.UpdateView();
      EXPECT_EQ(second.active.ActiveSelf(), c.secondShown);
      EXPECT_EQ(second.inactive.ActiveSelf(), !c.secondShown);
      EXPECT_EQ(second.sprite.picture, "level" + std::to_string(c.level) + ".svg");
      first.object.UpdateView();
      EXPECT_TRUE(first.active.ActiveSelf()) << "the first one is always there";
    }
    // PlayerData is a shared instance, so the level is put back for whatever runs next.
    Player().GetUpgrade(type)->SetLevel(0);
  }
}

TEST_F(UpgradableObjectTest, ADeliveryAndANewLevelUpdateTheViewOnTheirOwn) {
  Made table = Make(UpgradeType::GroomingTable, true);
  Made dispenser = Make(UpgradeType::FoodDispenser, false);
  ASSERT_FALSE(table.active.ActiveSelf());
  EXPECT_FALSE(dispenser.active.ActiveSelf()) << "its ladder opens at level 4";
  EXPECT_TRUE(dispenser.inactive.ActiveSelf());

  // This takes the bath to level 1, where its ladder counts two. The second table must stay hidden
  // all the same, since it goes by the ladder of its own kind.
  Player().GetUpgrade(UpgradeType::Bath)->Start(0);
  Player().GetUpgrade(UpgradeType::Bath)->Complete();
  EXPECT_FALSE(table.active.ActiveSelf()) << "another kind's delivery";
  Player().GetUpgrade(UpgradeType::GroomingTable)->Start(0);
  Player().GetUpgrade(UpgradeType::GroomingTable)->Complete();
  EXPECT_TRUE(table.active.ActiveSelf()) << "delivered to level 1, which counts two tables";
  EXPECT_EQ(table.sprite.picture, "level1.svg");

  // Index 3 is one short of the required 4, and index 4 is just enough, so the limit itself counts
  // as open. UpdateView is not called here: the change of level has to trigger it.
  Player().SetCurrentLevelIndex(3);
  EXPECT_FALSE(dispenser.active.ActiveSelf());
  Player().SetCurrentLevelIndex(4);
  EXPECT_TRUE(dispenser.active.ActiveSelf());
  EXPECT_FALSE(dispenser.inactive.ActiveSelf());
}

}  // namespace
}  // namespace pawlish
