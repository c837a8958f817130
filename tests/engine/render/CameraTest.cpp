/*
 * Checks the mapping between world units and screen pixels that a Camera derives from its
 * viewport, size and centre. World y grows upwards and screen y downwards, and size is half the
 * height of the view. Points are sent through both conversions and compared with small tolerances,
 * as the arithmetic is in floats.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace pawlish {
namespace {

TEST(CameraTest, WorldAndScreenRoundTripAtAnyAspect) {
  struct Case {
    Vec2 viewport;
    float size;
    Vec2 center;
  };
  // In the first case the view is 11 units high, so 720 / 11 gives about 65.5 pixels a unit, and
  // the right edge lies 5.5 × 1280 / 720, about 9.78 units, from the centre.
  const Case cases[] = {
      {{1280, 720}, 5.5f, {0, 0}},
      {{1024, 768}, 6.59f, {2, -1}},
      {{2560, 1080}, 3.f, {-4, 7}},
      {{720, 1280}, 5.5f, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "x" << c.viewport.y << " size " << c.size);
    Camera camera;
    camera.SetViewport(c.viewport);
    camera.SetSize(c.size);
    camera.SetCenter(c.center);
    // The centre is the middle of the screen; the view's top edge is `size` above it.
    EXPECT_NEAR(camera.WorldToScreen(c.center).x, c.viewport.x / 2, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreen(c.center).y, c.viewport.y / 2, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreen(c.center + Vec2{0, c.size}).y, 0, 1e-3f);
    // The width follows the aspect: the right edge is size × aspect to the side.
    EXPECT_NEAR(camera.WorldToScreen(c.center + Vec2{c.size * c.viewport.x / c.viewport.y, 0}).x, c.viewport.x, 1e-2f);
    EXPECT_NEAR(camera.ViewSize().x / camera.ViewSize().y, c.viewport.x / c.viewport.y, 1e-4f);
    for (Vec2 screen : {Vec2{0, 0}, Vec2{17, 300}, c.viewport}) {
      const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld(screen));
      EXPECT_NEAR(back.x, screen.x, 1e-2f);
      EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
  }
}

TEST(CameraTest, SizeChangesZoomAroundTheCentreAndNeverCollapse) {
  Camera camera;
  camera.SetViewport({1280, 720});
  camera.SetCenter({1, 1});
  const Vec2 before = camera.WorldToScreen({3, 2});
  camera.SetSize(camera.Size() * 1.2f);  // the main screen's wider view
  const Vec2 after = camera.WorldToScreen({3, 2});
  // A view 1.2 times larger shrinks distances from the middle pixel (640, 360) by 1.2, so
  // multiplying them back must give the old ones.
  EXPECT_NEAR((after.x - 640) * 1.2f, before.x - 640, 1e-2f);
  EXPECT_NEAR((after.y - 360) * 1.2f, before.y - 360, 1e-2f);

  // A size of zero would leave no height to divide the pixels by, so the camera has to keep a
  // positive one.
  camera.SetSize(0.f);
  EXPECT_GT(camera.Size(), 0.f);
  const Vec2 world = camera.ScreenToWorld({10, 10});
  EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

}  // namespace
}  // namespace pawlish
