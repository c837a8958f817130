/*
 * Checks rewards that fly across a shared layer: coins and gems sent from a button to a counter in
 * several pieces, and badges that appear over a visitor. Pieces and badges become children of the
 * layer's node and are destroyed when done, so the tests count those children or hold a Ref to see
 * the end of a flight. Timing is driven by running frames for the controllers' own durations plus
 * a small margin.
 */
#include "game/presentation/FlyingGroupController.h"

#include <algorithm>
#include <vector>

#include "PresentationFixture.h"
#include "engine/render/Camera.h"
#include "game/base/AudioService.h"
#include "game/presentation/FlyingAchievementView.h"
#include "game/presentation/FlyingAchievementsController.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

class FlyingGroupControllerTest : public PresentationFixture {
 protected:
  FlyingGroupControllerTest() {
    UIManager::Instance();
    game.Audio()->onSoundPlayed.Subscribe([this](SoundKey key) { coinSounds += key == SoundKey::CoinCollect; });
    group = &Root().AddChild("Shop").AddComponent<FlyingGroupController>();
    Node& button = Root().AddChild("BuyButton");
    button.SetPosition({-400, -200});
    group->flyStartPosition = &button;
    target = &Root().AddChild("CoinCounter");
    target->SetPosition({600, 450});
    game.Tick(FRAME);
  }

  size_t CoinSounds() const { return coinSounds; }
  // Counts every child of the layer, including nodes that are there before any flight, so tests
  // compare it with a count taken beforehand.
  size_t Flying() { return FlyingStuffController::Instance().GetNode().ChildCount(); }

  FlyingGroupController* group = nullptr;
  Node* target = nullptr;
  size_t coinSounds = 0;
};

TEST_F(FlyingGroupControllerTest, TenCoinsInFourPiecesLandTwoTwoTwoAndFourOneAfterAnother) {
  const size_t targets = Flying();
  std::vector<int> landed;
  // Each piece carries 10 / 4 = 2 coins rounded down, and the last also takes the remainder of 2,
  // so the shares 2, 2, 2 and 4 add up to 10.
  group->ActivateFlight(FlyingObjectType::Coin, 10, 4, *target, [&](int share) { landed.push_back(share); }, 0.2f);
  // All four pieces exist from the start, although they leave 0.2 s apart.
  EXPECT_EQ(Flying(), targets + 4);

  Run(group->flyAnimationTime + 0.05f);  // the first left at once
  EXPECT_EQ(landed, std::vector<int>{2});
  // Landings are 0.2 s apart like the departures. Measured from the first landing, the clock now
  // stands at about 0.25 s, past the second piece but short of the third at 0.4 s; the next run
  // reaches 0.75 s, past the last at 0.6 s.
  Run(0.2f);
  EXPECT_EQ(landed, (std::vector<int>{2, 2}));
  Run(0.5f);
  EXPECT_EQ(landed, (std::vector<int>{2, 2, 2, 4}));
  EXPECT_EQ(CoinSounds(), 4u);
  game.Tick(FRAME);
  EXPECT_EQ(Flying(), targets);  // each destroyed on landing
}

TEST_F(FlyingGroupControllerTest, APieceIsHiddenUntilItLeavesAndLandsOnTheTarget) {
  group->ActivateFlight(FlyingObjectType::Gem, 3, 2, *target, nullptr, 0.5f);
  Node& layer = FlyingStuffController::Instance().GetNode();
  // New pieces are appended to the layer, so the last child is the second piece, due to leave
  // after 0.5 s.
  Node& second = layer.Child(layer.ChildCount() - 1);
  game.Tick(FRAME);
  EXPECT_FALSE(second.ActiveSelf());
  Run(0.5f);
  EXPECT_TRUE(second.ActiveSelf());
  // Stops about 0.05 s before the landing, because the piece is destroyed then and the reference
  // would dangle. The whole way is about 1190 units, so being within 300 means it is nearly there.
  Run(group->flyAnimationTime - 0.1f);
  EXPECT_LT((second.Position() - target->Position()).Length(), 300.f);
}

TEST_F(FlyingGroupControllerTest, TheSourcePopsAsEachPieceLeavesAndEndsAtItsOwnSize) {
  Node& button = *group->flyStartPosition;
  button.SetLocalScale({0.8f, 0.8f});
  // Pieces leave faster than one pop lasts, so the pops overlap.
  group->ActivateFlight(FlyingObjectType::Coin, 10, 5, *target, nullptr, group->scaleAnimationTime / 2);
  float largest = 0;
  // Quarter frames sample the short pop finely enough to catch it near its largest size.
  for (int i = 0; i < 10; ++i) {
    game.Tick(FRAME / 4);
    largest = std::max(largest, button.LocalScale().x);
  }
  EXPECT_GT(largest, 0.9f) << "it pops";
  Run(group->flyAnimationTime + 1);
  // A pop that starts during another must not take the swollen scale as the size to return to, or
  // the button would end larger than 0.8.
  EXPECT_FLOAT_EQ(button.LocalScale().x, 0.8f);
  EXPECT_FLOAT_EQ(button.LocalScale().y, 0.8f);
}

TEST_F(FlyingGroupControllerTest, NoPiecesMeansNoFlightAndNoCallback) {
  const size_t before = Flying();
  bool called = false;
  // With no piece to carry them, the ten coins are not delivered in one lump either: the callback
  // stays silent.
  group->ActivateFlight(FlyingObjectType::Coin, 10, 0, *target, [&](int) { called = true; }, 0.1f);
  Run(2);
  EXPECT_EQ(Flying(), before);
  EXPECT_FALSE(called);
  EXPECT_EQ(CoinSounds(), 0u);
}

TEST_F(FlyingGroupControllerTest, ABadgeShownInPlaceNeverMovesAndIsGoneSoonAfterAppearing) {
  Node& visitor = Root().AddChild("Visitor");
  visitor.SetPosition({120, -40});
  FlyingAchievementsController& achievements = visitor.AddComponent<FlyingAchievementsController>();
  FlyingAchievementView* badge = achievements.ShowLikes();
  // The Ref tests false once the node is destroyed, so it can still be asked after the badge is
  // gone, unlike the plain badge pointer.
  const Ref<Node> node(badge->GetNode());
  const Vec2 start = node->Position();
  Run(FlyingAchievementView::APPEAR_DURATION + 0.1f);
  EXPECT_TRUE(badge->disappearing);
  EXPECT_EQ(node->Position().x, start.x);
  EXPECT_EQ(node->Position().y, start.y);
  Run(0.5f);
  EXPECT_FALSE(node);
}

TEST_F(FlyingGroupControllerTest, AFlyingBadgeReachesTheGoalDisplayAndCallsBackOnce) {
  FlyingStuffController& layer = FlyingStuffController::Instance();
  layer.achievementInLevelIntermediateTarget->SetPosition({300, 200});
  layer.achievementInLevelLastTarget->SetPosition({700, 480});
  FlyingAchievementsController& achievements = Root().AddChild("Visitor").AddComponent<FlyingAchievementsController>();
  int landed = 0;
  const Ref<Node> node(achievements.FlySmiles([&] { ++landed; })->GetNode());
  // Covers only the appearing phase; the flight follows it, so the callback must not have run yet.
  Run(FlyingAchievementView::APPEAR_DURATION + 0.1f);
  EXPECT_EQ(landed, 0);
  Run(FlyingAchievementView::FLYING_DURATION + 0.1f);
  EXPECT_EQ(landed, 1);
  Run(1);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(node);
}

TEST_F(FlyingGroupControllerTest, BadgesStartOnTheLayerWhereTheCameraShowsTheVisitor) {
  Camera& camera = game.Singleton<Camera>();
  camera.SetViewport({1920, 1080});
  camera.SetSize(5.4f);  // 100 pixels per unit on the reference canvas
  camera.SetCenter({1, 0});
  FlyingStuffController& layer = FlyingStuffController::Instance();
  // The camera's centre maps to the layer's origin. With a half height of 5.4 units on 1080
  // pixels, one unit is 1080 / 10.8 = 100 pixels, so {3, 1} lies 2 units right and 1 up, at {200,
  // 100}.
  const Vec2 centre = layer.WorldToLayer({1, 0});
  EXPECT_NEAR(centre.x, 0.f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.f, 1e-3f);
  const Vec2 upRight = layer.WorldToLayer({3, 1});
  EXPECT_NEAR(upRight.x, 200.f, 1e-2f);
  EXPECT_NEAR(upRight.y, 100.f, 1e-2f);

  Node& visitor = Root().AddChild("Visitor");
  visitor.SetPosition({3, 1});
  FlyingAchievementView* badge = visitor.AddComponent<FlyingAchievementsController>().ShowSmiles();
  EXPECT_NEAR(badge->GetNode().LocalPosition().x, 200.f, 1e-2f);
}

}  // namespace
}  // namespace pawlish
