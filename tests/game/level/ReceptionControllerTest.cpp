// The reception of the shipped main scene: its counters and door, and a visitor's whole walk.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/base/Game.h"
#include "game/app/MainScene.h"
#include "game/floor/AssistantController.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ReceptionController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/level/VisitorController.h"
#include "game/level/VisitorQueueSlot.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// Builds the real main scene, swaps its level list for a single level of two visitors with
// infinite patience, and follows the first one to its counter and out again. Time passes only
// through Game::Tick in steps of 1/60 s, so each wait is a loop with a frame limit. The level list
// and the current index are set before SetupLevel, and StartLevel comes after it.
TEST(ReceptionControllerScene, AVisitorWalksFromTheDoorToTheFirstCounterTakesATapAndWalksOutAgain) {
  Log::SetEchoToStderr(false);
  // The check for missing salon parts searches the log, so older lines have to go before the scene
  // is built.
  Log::Clear();
  Game game;
  game.Singleton<TutorialSwitch>().lessonsOn = false;  // a lesson would hold these visitors back
  MainScene& scene = MainScene::Build(game);
  ReceptionController& reception = scene.Reception();
  EXPECT_FALSE(Log::Contains("MainScene: the salon lacks"));
  ASSERT_EQ(reception.SlotsCount(), 3);
  EXPECT_EQ(reception.receptionCounters[0]->GetNode().Name(), "Counter1") << "nearest the door first";
  EXPECT_EQ(GameManager::Instance().spawnData.visitors.size(), 4u);

  VisitorEntity entry;
  entry.infinitePatience = true;
  entry.items->push_back(ItemType::ITEM_1);
  LevelData level;
  level.mainGoal = {LevelEventType::SERVE_CLIENTS, 1};
  level.timeLimit = 100.0f;
  level.visitors = {entry, entry};  // the second keeps the level going
  level.visitors[1].appearTime = 90.0f;
  GameDataManager::Instance().gameData.mainLevelsSet.levelsOrder.assign(1, level);
  PlayerData::Instance().SetCurrentLevelIndex(0);
  GameManager::Instance().SetupLevel();
  GameManager::Instance().StartLevel();
  // A single tick is enough for the first visitor to be given its counter.
  game.Tick(1.0f / 60.0f);
  ReceptionCounterNode& counter = *reception.receptionCounters[0];
  ASSERT_TRUE(counter.Visitor());
  VisitorController& visitor = *counter.Visitor();
  // The Ref turns false when the node is destroyed, which the last loop waits for; the plain
  // visitor reference must not be used after that.
  const Ref<Node> node(&visitor.GetNode());
  // At 1/60 s a tick, 60 * 20 ticks are 20 s; the limit turns a visitor that never arrives into a
  // failure instead of an endless loop.
  for (int i = 0; i < 60 * 20 && !visitor.OnReception(); ++i) game.Tick(1.0f / 60.0f);
  ASSERT_TRUE(visitor.OnReception()) << "reached its counter within 20 s";
  EXPECT_LT(Vec2::Distance(visitor.GetNode().Position(), counter.counterSlot->GetNode().Position()), 0.1f);

  // A click on the visitor's figure sends the assistant to its counter.
  Camera camera;
  Input input(game.GetScene().Root(), camera);
  const Vec2 screen = camera.WorldToScreen(visitor.GetNode().Position() + Vec2{0.0f, 1.6f});
  input.PointerDown(screen);
  input.PointerUp(screen);
  const auto& queue = scene.Assistant().interactionQueue;
  // The empty check comes first because back() on an empty queue is undefined.
  EXPECT_TRUE(!queue.empty() && queue.back() == Ref<InteractableNode>(&counter)) << "the visitor's counter is queued";

  // The visitor is sent away unserved, so no coins stay behind and the counter can end up empty.
  counter.Clear();
  for (int i = 0; i < 60 * 20 && node; ++i) game.Tick(1.0f / 60.0f);
  EXPECT_FALSE(node) << "gone through the door within 20 s";
  EXPECT_TRUE(counter.Empty());
}

}  // namespace
}  // namespace pawlish
