// Rewards and goal icons land on the HUD marker they stand for, on every window shape: the canvas
// grows to cover the window, so the HUD's corners move away from any fixed canvas point.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "ScreensFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "game/level/CoinHeapView.h"
#include "game/presentation/FlyingAchievementView.h"
#include "game/presentation/FlyingAchievementsController.h"
#include "game/presentation/FlyingStuffController.h"

namespace pawlish {
namespace {

struct WindowShape {
  const char* name;
  Vec2 size;
  // Lets the test framework print a failing parameter by its name instead of its raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const WindowShape& shape) { return out << shape.name; }
};

class FlightTargetsTest : public ScreensFixture, public ::testing::WithParamInterface<WindowShape> {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The camera is taken after the fixture's own set-up. Its centre is moved off the origin so
    // that a mix-up between world and canvas coordinates shows as a miss.
    camera = &game.Singleton<Camera>();
    camera->SetViewport(GetParam().size);
    camera->SetSize(5.4f);
    camera->SetCenter({0.5f, 0.3f});
  }
  Vec2 Centre(const Node& node) const {
    // Works for nodes of different sizes: the middle of the rectangle is taken in the node's own
    // space and then converted to screen pixels.
    const Placement place = ScreenLayout(*camera).Place(node);
    return place.rectToScreen.TransformPoint((place.rectMin + place.rectMax) * 0.5f);
  }
  // The node's own zero point on screen, used for the visitor and the coins, where Centre() would
  // use the rectangle instead.
  Vec2 Origin(const Node& node) const { return ScreenLayout(*camera).Place(node).localToScreen.TransformPoint({}); }
  const Node& GoalMarker(LevelEventType type) {
    const Node* marker = UI().HUDGoalIcon(type);
    EXPECT_NE(marker, nullptr);
    return *marker;
  }
  // Screen pixels between two points.
  static float Apart(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }

  Camera* camera = nullptr;
};

TEST_P(FlightTargetsTest, ALikeBadgeEndsItsFlightOnTheHudGoalIcon) {
  UseLevel(MakeLevel({LevelEventType::GET_LIKES, 3}));
  UI().GoToGameplay();
  Settle();
  Node& visitor = game.GetScene().Root().AddChild("Visitor");
  visitor.SetPosition({-2.f, -1.f});
  FlyingAchievementsController& effects = visitor.AddComponent<FlyingAchievementsController>();
  Ref<Node> badge;
  // Starts far off the screen, so a landing callback that never runs fails the distance check.
  Vec2 landedAt{-1e6f, -1e6f};
  // The callback reads badge through a reference, and badge is assigned only once FlyLikes() has
  // returned. That works because the landing comes frames later.
  badge = &effects.FlyLikes([&] { landedAt = Centre(*badge); })->GetNode();
  const Vec2 start = Centre(*badge);
  EXPECT_LT(Apart(start, Origin(visitor)), 2.f) << "the badge rises from the visitor";
  Seconds(FlyingAchievementView::APPEAR_DURATION + FlyingAchievementView::FLYING_DURATION + 0.2f);
  EXPECT_LT(Apart(landedAt, Centre(GoalMarker(LevelEventType::GET_LIKES))), 2.f)
      << GetParam().name << ": landed at " << landedAt.x << "," << landedAt.y;
}

TEST_P(FlightTargetsTest, CoinsOfAHeapFlyToTheHudWhateverTheGoal) {
  // The marker is looked up by the level's goal, so the coins are tried both with a goal about
  // coins and with one that is not.
  for (LevelEventType goal : {LevelEventType::SERVE_CLIENTS, LevelEventType::EARN_COINS}) {
    SCOPED_TRACE(ToString(goal));
    UseLevel(MakeLevel({goal, 3}));
    UI().GoToGameplay();
    Settle();
    Node& heap = CoinHeapView::Build(game.GetScene().Root());
    heap.SetPosition({1.f, -2.f});
    CoinHeapView& view = *heap.GetComponent<CoinHeapView>();
    // Own references are kept because the coins disappear on landing; an emptied reference is how
    // the test sees that a coin has gone.
    std::vector<Ref<Node>> coins(view.coinsAnimators.begin(), view.coinsAnimators.end());
    std::vector<Vec2> last(coins.size());
    view.CollectCoins(7, 0.5f);
    for (int frame = 0; frame < 90; ++frame) {
      // Positions are noted before each frame, so what remains is the last place where a coin was
      // still alive.
      for (size_t k = 0; k < coins.size(); ++k)
        if (coins[k]) last[k] = Origin(*coins[k]);
      Frames(1);
    }
    const Vec2 marker = Centre(GoalMarker(goal));
    for (size_t k = 0; k < coins.size(); ++k) {
      EXPECT_FALSE(coins[k]) << "coin " << k << " is gone once it landed";
      EXPECT_LT(Apart(last[k], marker), 2.f) << GetParam().name << ": coin " << k << " ended at " << last[k].x << ","
                                             << last[k].y << ", the marker is at " << marker.x << "," << marker.y;
    }
  }
}

TEST_P(FlightTargetsTest, TheGoalsPopupsIconsLandOnTheirHudMarkers) {
  UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 3},
                     {{LevelEventType::LOSE_CLIENT, 2}, {LevelEventType::DROP_ITEMS, 3}}));
  UI().SetLevelBoosts(false, false, false);
  Settle();
  ASSERT_EQ(Top(), "GoalsPopup");
  Seconds(1.f);
  // The flying copies are children of this layer and not of the popup, so they can be followed
  // after the popup starts to hide.
  Node& layer = FlyingStuffController::Instance().GetNode();
  UI().goalsPopup->Hide();
  // Fine steps: the copy goes in the step it arrives, so the last place seen is one step short.
  std::map<std::string, Vec2> last;
  // 1500 steps of 0.0002 s cover 0.3 s of flight. With normal frames the last place seen could be
  // many pixels short of the marker, beyond the 2 pixel tolerance.
  for (int step = 0; step < 1500; ++step) {
    // Entries are keyed by node name and overwritten at each step, leaving one final position per
    // icon.
    for (size_t i = 0; i < layer.ChildCount(); ++i)
      if (const Node& child = layer.Child(i); child.Name().starts_with("Flying")) last[child.Name()] = Centre(child);
    game.Tick(0.0002f);
  }
  // Counting the names first makes sure that no goal went without an icon and that nothing extra
  // flew.
  ASSERT_EQ(last.size(), 3u) << "one flying icon per goal";
  for (LevelEventType type : {LevelEventType::SERVE_CLIENTS, LevelEventType::LOSE_CLIENT, LevelEventType::DROP_ITEMS}) {
    const std::string name = std::string("Flying") + ToString(type);
    ASSERT_TRUE(last.contains(name)) << name;
    const Node& marker = GoalMarker(type);
    EXPECT_TRUE(marker.ActiveSelf()) << name << " shows on the HUD once its icon landed";
    EXPECT_LT(Apart(last[name], Centre(marker)), 2.f)
        << GetParam().name << ": " << name << " ended at " << last[name].x << "," << last[name].y;
  }
}

// The shapes range from 4:3 to about 3:1, so the canvas has to grow in different directions. The
// names become part of the test names, which is why they contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, FlightTargetsTest,
                         ::testing::Values(WindowShape{"16x9", {1280, 720}}, WindowShape{"4x3", {1024, 768}},
                                           WindowShape{"wide", {1280, 420}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pawlish
