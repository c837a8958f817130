#include "game/app/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/app/LoadingScreen.h"
#include "hud/HudFixture.h"

namespace pawlish {
namespace {

class InputUtilsTest : public HudFixture {
 protected:
  static constexpr float STEP = 1.f / 20.f;

  void SetUp() override {
    HudFixture::SetUp();
    LoadingScreen::SetEnabled(false);  // a game starts with its loading screen up; this one has none
    input = &game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), camera));
    utils = &game.GetScene().Root().AddChild("InputUtils").AddComponent<InputUtils>();
    utils->onTap.Subscribe([this] { ++taps; });
    Step(1.f);  // past the guard that runs from the start
  }
  void Lift() {
    input->PointerDown({10, 10});
    input->PointerUp({10, 10});
  }
  void Step(float seconds) {
    for (int i = static_cast<int>(seconds / STEP + 0.5f); i > 0; --i) game.Tick(STEP);
  }

  Camera camera;
  Input* input = nullptr;
  InputUtils* utils = nullptr;
  int taps = 0;
};

TEST_F(InputUtilsTest, LiftsCloserThanTheGuardMakeOneTap) {
  const struct {
    float apart;
    int taps;
  } cases[] = {{0.1f, 1}, {0.25f, 2}};
  for (const auto& c : cases) {
    taps = 0;
    Lift();
    Step(c.apart);
    Lift();
    Step(STEP);
    EXPECT_EQ(taps, c.taps) << c.apart;
    Step(1.f);
  }
}

TEST_F(InputUtilsTest, TheLoadingScreenSwallowsTapsWhileTheGuardRunsOn) {
  LoadingScreen::SetEnabled(true);
  Lift();
  Step(STEP);
  EXPECT_EQ(taps, 0);
  EXPECT_GT(utils->clickTimer, 1.f);  // nothing reset it
  // A lift from the loading screen is not remembered for later.
  LoadingScreen::SetEnabled(false);
  Step(STEP);
  EXPECT_EQ(taps, 0);
  Lift();
  Step(STEP);
  EXPECT_EQ(taps, 1);
  EXPECT_LT(utils->clickTimer, 0.1f);
}

}  // namespace
}  // namespace pawlish
