// The assistant is drawn beside the bath while it works there, so the pet in the tub stays in
// view; the walk itself still ends at the bath's stand point, and the drawing comes back to the
// assistant when it walks on to a station without such a spot.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/app/HeadlessGame.h"
#include "game/app/MainScene.h"
#include "game/floor/AssistantController.h"
#include "game/floor/InteractableNode.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

class AssistantWorkSpotTest : public ::testing::Test {
 protected:
  AssistantWorkSpotTest() : session(HeadlessOptions{}) { Log::SetEchoToStderr(false); }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f); i > 0; --i) session.Frame();
  }
  // Walks there and stands a moment.
  void WalkTo(InteractableNode& station) {
    assistant().Move(station);
    for (int i = 0; i < 600 && (assistant().moving || !assistant().visitQueue.empty()); ++i) session.Frame();
    Seconds(1.f);
  }
  AssistantController& assistant() { return MainScene::Find(session.GetGame())->Assistant(); }
  Vec2 Drawn(const char* part) { return assistant().GetNode().Find(part)->LocalPosition(); }

  HeadlessGame session;
};

TEST_F(AssistantWorkSpotTest, TheFigureAndTheHandsStandBesideTheBathWhileTheWalkEndsAtItsStand) {
  UIManager::Instance().GoToGameplay();
  Seconds(3.f);
  LevelManager& level = *GameManager::Instance().GetLevelManager();
  ASSERT_TRUE(level.InGame());
  InteractableNode* bath = level.GetInteractableNodeWithTag(InteractableTag::BATH1);
  InteractableNode* shelf = level.GetInteractableNodeWithTag(InteractableTag::ITEM_1);
  ASSERT_TRUE(bath && shelf);
  ASSERT_GT(Vec2::Distance(bath->besideOffset, {}), 0.5f) << "the salon gives the bath a spot beside it";
  ASSERT_EQ(Vec2::Distance(shelf->besideOffset, {}), 0.f);

  WalkTo(*bath);
  EXPECT_LT((bath->Position() - assistant().GetNode().Position()).SqrMagnitude(), AssistantController::ARRIVAL_SQR_DISTANCE);
  for (const char* part : {"Figure", "Hands"}) {
    SCOPED_TRACE(part);
    EXPECT_NEAR(Drawn(part).x, bath->besideOffset.x, 0.01f);
    EXPECT_NEAR(Drawn(part).y, bath->besideOffset.y, 0.01f);
  }

  WalkTo(*shelf);
  EXPECT_LT((shelf->Position() - assistant().GetNode().Position()).SqrMagnitude(), AssistantController::ARRIVAL_SQR_DISTANCE);
  for (const char* part : {"Figure", "Hands"}) EXPECT_LT(Vec2::Distance(Drawn(part), {}), 0.01f) << part;
}

}  // namespace
}  // namespace pawlish
