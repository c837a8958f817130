/*
 * Checks which camera size a window shape calls for and how the camera glides between the main
 * screen's view and the closer game view. Make sets the viewport before it builds a scaler, so the
 * scaler starts from that shape. Glides advance with game ticks, so the tests step the game and
 * then read the camera's size.
 */
#include "game/floor/CameraScaler.h"

#include "engine/render/Camera.h"
#include "hud/HudFixture.h"

namespace pawlish {
namespace {

class CameraScalerTest : public HudFixture {
 protected:
  CameraScaler& Make(Vec2 viewport) {
    camera.SetViewport(viewport);
    return game.GetScene().Root().AddChild("Scaler").AddComponent<CameraScaler>(&camera);
  }
  Camera camera;
};

TEST_F(CameraScalerTest, SizeFollowsTheWindowShapeWithExactlyPointSixFiveWide) {
  // The middle rows sit on either side of the limit: 650/1000 is exactly 0.65 and still counts as
  // wide, 651/1000 is 0.651 and gets the larger size.
  const struct {
    Vec2 viewport;
    float inGame;
  } cases[] = {{{1280, 720}, 5.5f}, {{1000, 650}, 5.5f}, {{1000, 651}, 6.59f}, {{1024, 768}, 6.59f}};
  for (const auto& c : cases) {
    CameraScaler& scaler = Make(c.viewport);
    EXPECT_FLOAT_EQ(scaler.InGameOthographicSize(), c.inGame) << c.viewport.x << "x" << c.viewport.y;
    // Made on the main screen's wider view.
    EXPECT_FLOAT_EQ(camera.Size(), 1.2f * c.inGame);
    EXPECT_TRUE(scaler.OnMainScreen());
  }
}

TEST_F(CameraScalerTest, ASecondGlideReplacesTheFirstFromWhereTheCameraIs) {
  CameraScaler& scaler = Make({1280, 720});
  scaler.ToGameScreenScaleSmooth();
  Seconds(0.125f);
  const float midway = camera.Size();
  // The glide runs from 1.2 * 5.5 = 6.6 down to 5.5.
  EXPECT_LT(midway, 6.6f);
  EXPECT_GT(midway, 5.5f);
  scaler.ToMainScreenScaleSmooth();
  game.Tick(DT);
  EXPECT_GT(camera.Size(), midway);  // turned back at once, no jump to either end
  EXPECT_LT(camera.Size(), 6.6f);
  Seconds(scaler.transitionDuration + DT);
  EXPECT_FLOAT_EQ(camera.Size(), 6.6f);
}

TEST_F(CameraScalerTest, AWindowThatChangesShapeRefitsTheScreenShown) {
  CameraScaler& scaler = Make({1280, 720});
  scaler.ToGameScreenScaleSmooth();
  Seconds(1.f);
  camera.SetViewport({1024, 768});
  game.Tick(DT);
  EXPECT_FLOAT_EQ(camera.Size(), 6.59f);
  EXPECT_FALSE(scaler.OnMainScreen());
}

}  // namespace
}  // namespace pawlish
