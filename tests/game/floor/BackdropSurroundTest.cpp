#include "game/floor/BackdropSurround.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

// The surround is drawn only while the camera sees past the backdrop: an exact fit (a 16:9 level
// on its 16:9 backdrop) hides it, a view a couple of pixels larger shows it.
TEST(BackdropSurround, ShownOnlyWhenTheViewReachesPastTheBackdropByMoreThanRounding) {
  struct Case {
    float extraPixelsX, extraPixelsY;
    bool shown;
  };
  const Case cases[] = {{0, 0, false}, {0.2f, 0, false}, {0, -3, false}, {2, 0, true}, {0, 2, true}};
  for (const Case& c : cases) {
    Game game;
    Camera& camera = game.Singleton<Camera>();
    camera.SetViewport({1280, 720});
    camera.SetSize(5.f);
    const float pixel = 1.f / camera.PixelsPerUnit();
    const Vec2 backdrop{camera.ViewSize().x - c.extraPixelsX * pixel, camera.ViewSize().y - c.extraPixelsY * pixel};
    Node& room = game.GetScene().Root().AddChild("Room");
    Sprite& surround = room.AddChild("Surround").AddComponent<Sprite>();
    room.AddComponent<BackdropSurround>(surround, backdrop);
    game.Tick(1.f / 60);
    EXPECT_EQ(surround.Enabled(), c.shown) << c.extraPixelsX << "," << c.extraPixelsY << " px";
  }
}

}  // namespace
}  // namespace pawlish
