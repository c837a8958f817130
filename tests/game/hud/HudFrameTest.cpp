// A level frame drawn the way the window draws it, with the software renderer off-screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "game/floor/CameraScaler.h"
#include "game/app/HeadlessGame.h"
#include "game/ui/GameHUD.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/MainGoalView.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

// The surface, the camera's viewport and the pixel loops share this size, so a position in the
// layout is also a pixel position in the frame.
constexpr int WIDTH = 1280, HEIGHT = 720;

class HudFrameTest : public ::testing::Test {
 protected:
  HudFrameTest() : session(Options()) {
    Log::SetEchoToStderr(false);
    // The software renderer draws into this surface, so no window is needed.
    target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    sdl = SDL_CreateSoftwareRenderer(target);
    renderer = std::make_unique<SdlRenderer>(sdl, session.GetGame().ContentDir());
    camera = &session.GetGame().Singleton<Camera>();
    camera->SetViewport({WIDTH, HEIGHT});
    // The viewport has to be set first, because the size depends on the window's shape: 1280x720
    // gives 5.5.
    camera->SetSize(CameraScaler(camera).InGameOthographicSize());
  }
  // Taken down in reverse order of use. Members outlive the destructor's body, so without the
  // reset the SdlRenderer would be destroyed after the SDL renderer it was built on; the surface
  // goes last because that renderer draws into it.
  ~HudFrameTest() override {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  // Static because the constructor calls it before any member exists. The fixed seed gives every
  // run the same one.
  static HeadlessOptions Options() {
    HeadlessOptions options;
    options.seed = 5;
    return options;
  }
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f); i > 0; --i) session.Frame();
  }
  SurfacePtr Draw() {
    renderer->Draw(session.GetGame().GetScene().Root(), *camera);
    return renderer->Capture();
  }
  // Rows are stepped by pitch, the bytes per row, which may be more than four times the width.
  static uint32_t Pixel(const SDL_Surface& s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4);
  }
  // How many pixels of the node's screen rect differ between two frames.
  int Differing(const SDL_Surface& a, const SDL_Surface& b, const Node& node) {
    // The transform may turn the rect over, so either corner can be the upper or left one; min and
    // max sort them. The loops are clamped to the frame, so a rect reaching from y = -12 to 740 is
    // read from 0 to 719.
    const Placement place = ScreenLayout(*camera).Place(node);
    const Vec2 p0 = place.rectToScreen.TransformPoint(place.rectMin);
    const Vec2 p1 = place.rectToScreen.TransformPoint(place.rectMax);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(std::min(p0.y, p1.y))); y < std::min(HEIGHT, static_cast<int>(std::max(p0.y, p1.y))); ++y)
      for (int x = std::max(0, static_cast<int>(std::min(p0.x, p1.x))); x < std::min(WIDTH, static_cast<int>(std::max(p0.x, p1.x))); ++x)
        count += Pixel(a, x, y) != Pixel(b, x, y);
    return count;
  }

  HeadlessGame session;
  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  Camera* camera = nullptr;
};

TEST_F(HudFrameTest, ALevelFrameShowsTheSalonAndTheHudWithTheLevelsValues) {
  UIManager& ui = UIManager::Instance();
  auto* hud = dynamic_cast<GameHUD*>(ui.gameplayHUD.Get());
  ASSERT_NE(hud, nullptr) << "the screens build the GameHUD";
  ui.GoToGameplay();
  hud->Show(true);
  Seconds(3.5f);
  LevelManager& level = *GameManager::Instance().GetLevelManager();
  ASSERT_TRUE(level.InGame());

  // The texts are the logic's values.
  EXPECT_EQ(hud->levelTimer->timerText->text, LevelTimerView::FormatTime(level.maxTime - level.currentTime));
  EXPECT_EQ(hud->goalsView->mainGoalView->goalProgress->text,
            std::to_string(level.MainGoal().currentValue) + "/" + std::to_string(level.MainGoal().targetValue));
  EXPECT_EQ(hud->visitorsCounterText->text, hud->visitorsCounter->counterText);
  EXPECT_FALSE(hud->visitorsCounterText->text.empty());
  EXPECT_EQ(hud->powerupView->counterLabel->text, hud->powerupView->powerupCounterText);

  // Not blank: the salon's art gives a frame of many colours edge to edge.
  SurfacePtr frame = Draw();
  // Every fourth pixel in both directions is enough: 320 * 180 = 57600 samples.
  std::set<uint32_t> colours;
  for (int y = 0; y < HEIGHT; y += 4)
    for (int x = 0; x < WIDTH; x += 4) colours.insert(Pixel(*frame, x, y));
  EXPECT_GT(colours.size(), 500u);
  // The salon covers the window: almost nothing is left at the clear colour.
  const uint32_t clear = Pixel(*frame, 0, 0) == Pixel(*frame, WIDTH - 1, HEIGHT - 1) ? Pixel(*frame, 0, 0) : 0;
  int bare = 0;
  for (int y = 0; y < HEIGHT; y += 4)
    for (int x = 0; x < WIDTH; x += 4) bare += Pixel(*frame, x, y) == clear;
  // At most a twentieth of the samples may be bare: the limit is 57600 / 20 = 2880.
  EXPECT_LT(bare, WIDTH * HEIGHT / 16 / 20);

  // Each HUD text is drawn where its node is: hiding it changes those pixels.
  for (Text* text : {hud->levelTimer->timerText.Get(), hud->goalsView->mainGoalView->goalProgress.Get(),
                     hud->visitorsCounterText.Get()}) {
    // No game frame passes between the two drawings, so the hidden text is the only change. It is
    // shown again before the next text's turn, so each comparison lacks just one.
    text->GetNode().SetActive(false);
    SurfacePtr without = Draw();
    text->GetNode().SetActive(true);
    EXPECT_GT(Differing(*frame, *without, text->GetNode()), 100) << text->text;
  }
}

}  // namespace
}  // namespace pawlish
