/*
 * Boots the game headless through BootGame and checks the loading screen from the first frame to
 * the end of its fade, for a first start and for a player who has already accepted the terms. Boot
 * creates the session, then keeps the screen that BootGame returns and a Ref to its node. Seconds
 * steps that session frame by frame, and the tests read the level, the pause flag, the music and
 * the popups through the game's singletons. Play has no effect until Loaded() is true, so the
 * tests run two seconds before they press the button.
 */
#include "game/app/LoadingScreen.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/services/RewardedAds.h"

#include <gtest/gtest.h>

#include "game/app/AppBoot.h"
#include "game/app/HeadlessGame.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/progress/PlayerData.h"
#include "game/store/AdsController.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PausePopup.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  // The Ref is taken while the screen is alive. It turns false once the node is destroyed, which
  // the raw screen pointer cannot show.
  void Boot(HeadlessOptions options = {}) {
    Log::SetEchoToStderr(false);
    session = std::make_unique<HeadlessGame>(options);
    screen = &BootGame(session->GetGame());
    screenNode = &screen->GetNode();
  }
  void TearDown() override {
    session.reset();
  }
  void Seconds(float seconds) {
    // Counts 60 frames to the second and cuts off any fraction: 0.5 gives 30 frames.
    for (int i = static_cast<int>(seconds * 60.f); i > 0; --i) session->Frame();
  }
  LevelManager& Level() { return *GameManager::Instance().GetLevelManager(); }

  std::unique_ptr<HeadlessGame> session;
  LoadingScreen* screen = nullptr;
  Ref<Node> screenNode;
};

TEST_F(LoadingScreenTest, FirstStartWaitsInThePausedSilentFirstLevelUntilPlay) {
  HeadlessOptions untaught;
  untaught.lessons = false;  // the first lesson would hold the level clock until it is followed
  Boot(untaught);
  EXPECT_TRUE(LoadingScreen::Enabled());
  EXPECT_TRUE(screen->BannerShown());
  EXPECT_FALSE(screen->playButton->GetNode().ActiveSelf());
  Seconds(2.f);
  ASSERT_TRUE(screen->Loaded());
  EXPECT_FLOAT_EQ(screen->Progress(), 1.f);
  EXPECT_TRUE(screen->playButton->interactable);
  EXPECT_TRUE(Level().InGame());
  EXPECT_TRUE(UIManager::Instance().HUDShown());
  EXPECT_TRUE(GameManager::Pause());
  EXPECT_TRUE(UIManager::Instance().audioManager->musicMuted);
  // Read while the game is paused and compared twice: the clock must still show this value a
  // second later, and must have passed it once Play has let the level run.
  const float clock = Level().currentTime;
  Seconds(1.f);
  EXPECT_FLOAT_EQ(Level().currentTime, clock);  // nothing runs behind the loading screen

  // The mouse on Play, the way the window delivers it.
  Camera& camera = session->GetGame().Singleton<Camera>();
  Input input(session->GetGame().GetScene().Root(), camera);
  const Placement place = ScreenLayout(camera).Place(screen->playButton->GetNode());
  // The middle of the button's rectangle in its own space, carried to the screen by its placement,
  // so the click follows the button wherever the layout puts it.
  const Vec2 center = place.rectToScreen.TransformPoint((place.rectMin + place.rectMax) * 0.5f);
  input.PointerDown(center);
  input.PointerUp(center);
  // No frame runs between the release of the pointer and these checks, so the unpausing, the music
  // and the stored acceptance must all be done inside the click itself.
  EXPECT_FALSE(screen->playButton->interactable);
  EXPECT_FALSE(GameManager::Pause());
  EXPECT_FALSE(UIManager::Instance().audioManager->musicMuted);
  EXPECT_EQ(UIManager::Instance().audioManager->currentMusicState, AudioManager::MusicState::Game);
  EXPECT_EQ(session->GetGame().Prefs().GetString(LoadingScreen::TermsConditionsPrivacyKey), "accepted");
  EXPECT_FALSE(screen->BannerShown());
  EXPECT_TRUE(LoadingScreen::Enabled());  // until the fade is over
  Seconds(LoadingScreen::FADE_SECONDS + 0.1f);
  EXPECT_FALSE(LoadingScreen::Enabled());
  // The fade ends with the node destroyed, so from here on only the Ref may be asked, not screen.
  EXPECT_FALSE(screenNode);
  EXPECT_GT(Level().currentTime, clock);
}

// The window's game has no advert until a real one is installed, so no reward comes for free.
TEST_F(LoadingScreenTest, TheBootInstallsNoAdvert) {
  Boot();
  EXPECT_EQ(session->GetGame().FindSingleton<RewardedAds>(), nullptr);
  EXPECT_FALSE(AdsController::IsRewardedVideoAvaliable());
}

// Escape reaches the screens through the boot's input wiring, as in the window.
TEST_F(LoadingScreenTest, EscapeBehindTheLoadingScreenLeavesTheWaitingLevelAloneAndPausesItAfterPlay) {
  Log::SetEchoToStderr(false);
  session = std::make_unique<HeadlessGame>(HeadlessOptions{});
  Game& game = session->GetGame();
  // Input goes into the game before BootGame runs, so that the boot finds it and wires it. Boot()
  // leaves no room for a step between the two, which is why the session is built by hand here and
  // screenNode stays empty.
  Input& input = game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), game.Singleton<Camera>()));
  screen = &BootGame(game);
  Seconds(2.f);
  ASSERT_TRUE(screen->Loaded());
  ASSERT_TRUE(Level().InGame());
  UIManager& ui = UIManager::Instance();

  input.Back();
  Seconds(0.5f);
  EXPECT_EQ(ui.Top(), nullptr) << "no popup hidden under the loading screen";
  screen->playButton->Click();
  Seconds(LoadingScreen::FADE_SECONDS + 0.1f);
  ASSERT_FALSE(LoadingScreen::Enabled());
  EXPECT_FALSE(GameManager::Pause()) << "the level runs after Play";

  // The same key now opens the pause popup. This shows that the first press was held back by the
  // loading screen and not lost for want of wiring.
  input.Back();
  EXPECT_EQ(ui.Top(), static_cast<PopUp*>(ui.pausePopup.Get()));
  EXPECT_TRUE(GameManager::Pause());
}

TEST_F(LoadingScreenTest, AReturningPlayerWhoAcceptedGoesToTheMainScreen) {
  HeadlessOptions options;
  // The same key and value that Play stores on a first start, put into the prefs before the boot
  // so that the screen finds them from its first frame.
  options.prefs[LoadingScreen::TermsConditionsPrivacyKey] = "accepted";
  Boot(options);
  PlayerData::Instance().SetCurrentLevelIndex(3);
  EXPECT_FALSE(screen->BannerShown());
  // Play before loading is done does nothing.
  screen->Play();
  EXPECT_TRUE(screenNode->ActiveSelf());
  Seconds(2.f);
  ASSERT_TRUE(screen->Loaded());
  // No level waits behind the screen this time, so there is nothing to pause, and Play leads to
  // the main screen instead.
  EXPECT_FALSE(Level().InGame());
  EXPECT_FALSE(GameManager::Pause());
  screen->playButton->Click();
  Seconds(LoadingScreen::FADE_SECONDS + 0.1f);
  EXPECT_TRUE(UIManager::Instance().mainScreen->GetNode().ActiveSelf());
  EXPECT_FALSE(LoadingScreen::Enabled());
}

}  // namespace
}  // namespace pawlish
