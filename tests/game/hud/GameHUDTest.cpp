#include "game/ui/GameHUD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "game/app/HeadlessGame.h"
#include "game/ui/AdditionalGoalView.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/MainGoalView.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"

namespace pawlish {
namespace {

// A HUD of its own over the real main scene, so the level's notifications reach it.
class GameHUDTest : public ::testing::Test {
 protected:
  GameHUDTest() : session(HeadlessOptions{}) {
    Log::SetEchoToStderr(false);
    hud = &GameHUD::Build(session.GetGame().GetScene().Root());
  }
  LevelManager& Level() { return *GameManager::Instance().GetLevelManager(); }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f + 0.5f); i > 0; --i) session.Frame();
  }
  // Frames with the critical-time notification raised on each, as the level raises it.
  void CriticalSeconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f + 0.5f); i > 0; --i) {
      Level().onTimeCritical();
      session.Frame();
    }
  }

  HeadlessGame session;
  GameHUD* hud = nullptr;
};

TEST_F(GameHUDTest, ShowSetsMarkersIconsAndThePowerUpForTheLevel) {
  const int unlock = GameDataManager::Instance().gameData.GetUnlockLevelIndexForPowerup(PowerUpType::VisitorsPatience);
  ASSERT_GT(unlock, 0);
  Level().currentAdditionalGoals = {LevelGoal(LevelGoalData{LevelEventType::LOSE_CLIENT, 2})};
  const struct {
    int levelIndex;
    bool icons;
    bool powerup;
  } cases[] = {{unlock - 1, true, false}, {unlock, false, true}};
  for (const auto& c : cases) {
    PlayerData::Instance().SetCurrentLevelIndex(c.levelIndex);
    hud->Show(c.icons);
    GoalsView& goals = *hud->levelGoal;
    EXPECT_TRUE(hud->GetNode().ActiveSelf());
    EXPECT_EQ(goals.mainGoalView->goalIcon->GetNode().ActiveSelf(), c.icons);
    EXPECT_TRUE(goals.clientLeftGoal->GetNode().ActiveSelf());
    EXPECT_FALSE(goals.dropItemsGoal->GetNode().ActiveSelf());
    EXPECT_FALSE(goals.annoyedClientGoal->GetNode().ActiveSelf());
    EXPECT_EQ(goals.clientLeftIcon->ActiveSelf(), c.icons);
    // The only limit takes the first place in the row.
    EXPECT_EQ(goals.clientLeftGoal->GetNode().LocalPosition().x, goals.dropItemsGoal->GetNode().LocalPosition().x);
    EXPECT_EQ(hud->powerupView->GetNode().ActiveSelf(), c.powerup) << c.levelIndex;
  }
}

TEST_F(GameHUDTest, TheTimeWarningStartsOncePulsesAndEndsWithTheLevel) {
  for (int shows = 0; shows < 3; ++shows) hud->Show(true);  // shown again for every level and second chance
  EXPECT_FALSE(hud->TimeOverIndicatorActive());
  // The level raises the notification on every frame once the clock is low.
  CriticalSeconds(1.f / 60.f);
  EXPECT_TRUE(hud->TimeOverIndicatorActive());
  CriticalSeconds(1.1f);
  const float halfway = hud->TimeOverIndicatorAlpha();
  EXPECT_GT(halfway, 0.2f) << "still fading in";
  EXPECT_LT(halfway, 0.8f) << "still fading in";
  CriticalSeconds(1.2f);
  // Faded in by now; then it pulses between full and half.
  float low = 1.f, high = 0.f;
  for (int i = 0; i < 160; ++i) {
    CriticalSeconds(1.f / 60.f);
    low = std::min(low, hud->TimeOverIndicatorAlpha());
    high = std::max(high, hud->TimeOverIndicatorAlpha());
  }
  EXPECT_NEAR(low, GameHUD::TIME_WARNING_LOW_ALPHA, 0.05f);
  EXPECT_NEAR(high, 1.f, 0.05f);

  Level().onWin();
  EXPECT_FALSE(hud->TimeOverIndicatorActive());
  EXPECT_EQ(hud->TimeOverIndicatorAlpha(), 0.f);
  Seconds(1.f);
  EXPECT_EQ(hud->TimeOverIndicatorAlpha(), 0.f);  // the pulse was stopped, not just hidden
  CriticalSeconds(1.f / 60.f);
  EXPECT_TRUE(hud->TimeOverIndicatorActive());
  Level().onLose();
  EXPECT_FALSE(hud->TimeOverIndicatorActive());
}

// Each glow of the warning lies along its own window edge, whatever the window's shape: glows
// anchored to a 16:9 frame leave hard seams inside wider or squarer windows.
TEST_F(GameHUDTest, TheTimeWarningFramesTheWholeWindowOnEveryShape) {
  Camera& camera = session.GetGame().Singleton<Camera>();
  for (const Vec2 window : {Vec2{1280, 720}, Vec2{1280, 420}, Vec2{1024, 768}, Vec2{720, 1280}}) {
    SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    camera.SetViewport(window);
    const ScreenLayout layout(camera);
    struct Edge {
      const char* name;
      bool horizontal;
      float at;  // the window edge the glow's outer side lies on, pixels
    };
    for (const Edge& edge : {Edge{"Top", true, 0.f}, Edge{"Bottom", true, window.y}, Edge{"Left", false, 0.f},
                             Edge{"Right", false, window.x}}) {
      SCOPED_TRACE(edge.name);
      const Node* glow = hud->timeOverIndicator->Find(edge.name);
      ASSERT_NE(glow, nullptr);
      const Placement place = layout.Place(*glow);
      const Vec2 a = place.rectToScreen.TransformPoint(place.rectMin);
      const Vec2 b = place.rectToScreen.TransformPoint(place.rectMax);
      const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
      if (edge.horizontal) {
        EXPECT_LE(lo.x, 0.f);
        EXPECT_GE(hi.x, window.x);
        EXPECT_NEAR(edge.at == 0.f ? lo.y : hi.y, edge.at, 1.f);
      } else {
        EXPECT_LE(lo.y, 0.f);
        EXPECT_GE(hi.y, window.y);
        EXPECT_NEAR(edge.at == 0.f ? lo.x : hi.x, edge.at, 1.f);
      }
    }
  }
}

TEST_F(GameHUDTest, HighlightLiftsGoalTimerAndCounterAboveThePopups) {
  hud->HighlightLevelHUD(true);
  for (Node* canvas : {hud->levelGoalCanvas.Get(), hud->levelTimerCanvas.Get(), hud->visitorsCounterCanvas.Get()}) {
    EXPECT_EQ(canvas->DrawOrder(), 1);
    EXPECT_GT(canvas->Layer(), UI_LAYER + 10);
  }
  hud->HighlightLevelHUD(false);
  for (Node* canvas : {hud->levelGoalCanvas.Get(), hud->levelTimerCanvas.Get(), hud->visitorsCounterCanvas.Get()}) {
    EXPECT_EQ(canvas->DrawOrder(), -1);
    EXPECT_EQ(canvas->Layer(), 0);  // back to the HUD's own layer
  }
}

}  // namespace
}  // namespace pawlish
