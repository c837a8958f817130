// The testers' panel: only in runs that ask for it; its level field, speeds, the wipe and the
// daily reward and starter pack moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "game/ui/CheatsPopup.h"
#include "game/ui/DailyRewardPopup.h"
#include "game/ui/DayView.h"
#include "game/ui/MainScreen.h"

namespace pawlish {
namespace {

// Works on a panel of its own, because the game builds none while the debug switch is off. The
// panel is attached outside the usual place and named TestCheats, so a search for CheatsPopup does
// not find it. Tests press its buttons by calling the methods directly, and plays counts how often
// onPlay was raised.
class CheatsPopupTest : public ScreensFixture {
 protected:
  // Reaches the main screen first, so the panel opens over a settled UI. Build comes before Show,
  // and the subscription is made before any test can load a level.
  CheatsPopupTest() {
    UI().ToMainScreenNoChecks();
    Settle();
    Node& node = UI().GetNode().AddChild("TestCheats");
    cheats = &node.AddComponent<CheatsPopup>();
    cheats->Build();
    cheats->onPlay.Subscribe([this] { ++plays; });
    cheats->Show();
  }
  CheatsPopup* cheats = nullptr;
  int plays = 0;
};

TEST_F(CheatsPopupTest, WithoutTheDebugSwitchTheGameHasNoPanel) {
  EXPECT_FALSE(game.Singleton<DebugPanelSwitch>().enabled);
  EXPECT_EQ(UI().cheatsPopup.Get(), nullptr);
  EXPECT_EQ(UI().canvas->Find("CheatsPopup"), nullptr);
}

// Each case types, erases and then loads. For "4a2" the letter is dropped and 42 is loaded; "12"
// with two erasures leaves an empty field, so the level stays at 2 and onPlay is not raised. The
// minus sign is dropped as well, which turns "-3" into 3.
TEST_F(CheatsPopupTest, TheLevelFieldTakesDigitsAndANonNumberChangesNothing) {
  Player().SetCurrentLevelIndex(2);
  struct Case {
    const char* typed;
    int erased;
    const char* field;
    int level;  // after LoadSelectedLevel
    int plays;
  };
  const Case cases[] = {
      {"7", 0, "7", 7, 1}, {"4a2", 0, "42", 42, 1}, {"12", 2, "", 2, 0}, {"-3", 0, "3", 3, 1}, {"", 0, "", 2, 0}};
  const Node* hint = cheats->GetNode().Find("Panel/LevelField/Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->ActiveSelf()) << "an empty field says what it wants";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The level goes back to 2 before each case. No case loads level 2, so finding it afterwards
    // means nothing was loaded.
    Player().SetCurrentLevelIndex(2);
    while (!cheats->LevelText().empty()) cheats->Erase();
    plays = 0;
    cheats->Type(c.typed);
    for (int i = 0; i < c.erased; ++i) cheats->Erase();
    EXPECT_EQ(cheats->LevelText(), c.field);
    EXPECT_EQ(hint->ActiveSelf(), std::string(c.field).empty()) << "the hint shows only over an empty field";
    cheats->LoadSelectedLevel();
    EXPECT_EQ(Player().CurrentLevelIndex(), c.level);
    EXPECT_EQ(plays, c.plays);
  }
  // The last case left the field empty, so it holds just this 3 when the panel closes.
  cheats->Type("3");
  cheats->Close();
  cheats->Type("5");
  EXPECT_EQ(cheats->LevelText(), "3") << "a hidden panel takes no typing";
}

// Not on the popup stack, the panel still lies over everything: the counters' buttons beside it
// are under its backdrop, not pressable through it.
TEST_F(CheatsPopupTest, ThePanelCoversTheCurrencyCounter) {
  // Layout and hit test use this same camera, so the point computed from the button's rectangle is
  // the point that gets pressed.
  Camera& camera = game.Singleton<Camera>();
  camera.SetViewport({1280, 720});
  const Input input(game.GetScene().Root(), camera);
  // Where the game keeps it: on the canvas with the screens.
  CheatsPopup& panel = UI().canvas->AddChild("CheatsPopup").AddComponent<CheatsPopup>();
  panel.Build();
  panel.Show();
  // The fixture's panel is closed, so that a hit can only be credited to the one on the canvas.
  cheats->Close();
  Node* plus = UI().currencyCounter->GetNode().Find("Coins/Plus");
  ASSERT_NE(plus, nullptr);
  const Placement place = ScreenLayout(camera).Place(*plus);
  const Vec2 at = place.rectToScreen.TransformPoint((place.rectMin + place.rectMax) * 0.5f);
  const Input::Hit hit = input.HitTest(at);
  ASSERT_NE(hit.node, nullptr);
  EXPECT_TRUE(hit.node->IsChildOf(panel.GetNode())) << "the press reached " << hit.node->Name();
  panel.Close();
  // The same point reaches the button once the panel is gone. This shows that the panel was what
  // blocked it, and not a point that missed the button.
  EXPECT_EQ(input.HitTest(at).receiver, plus);
}

TEST_F(CheatsPopupTest, SetSelectedLevelClosesThePanelAndReturnsToTheMainScreen) {
  cheats->Type("5");
  cheats->SetSelectedLevel();
  EXPECT_EQ(Player().CurrentLevelIndex(), 5);
  EXPECT_FALSE(cheats->GetNode().ActiveSelf());
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveInHierarchy());
}

// Normal speed comes last, where it has to undo the double speed. Tried first, on a game already
// running at 1, it would pass even if it did nothing.
TEST_F(CheatsPopupTest, SpeedsScaleTheGameTimeOnly) {
  const DateTime wall = game.Clock().Now();
  struct Case {
    std::function<void(CheatsPopup&)> press;
    float scale;
  };
  const Case cases[] = {{[](CheatsPopup& p) { p.GameplayQuadrupleSpeed(); }, 4.f},
                        {[](CheatsPopup& p) { p.GameplayDoubleSpeed(); }, 2.f},
                        {[](CheatsPopup& p) { p.GameplayNormalSpeed(); }, 1.f}};
  for (const Case& c : cases) {
    c.press(*cheats);
    // The delta belongs to the latest frame, so a new scale can be read only after one more frame
    // has run.
    Frames(1);
    EXPECT_FLOAT_EQ(game.GetTime().DeltaTime(), DT * c.scale);
    EXPECT_FLOAT_EQ(game.GetTime().UnscaledDeltaTime(), DT);
  }
  EXPECT_EQ(game.Clock().Now(), wall) << "the device clock does not follow";
}

// Both keys are written first, one directly and one through the player data, since finding them
// absent afterwards would otherwise prove nothing. The restart is only requested through a flag on
// DebugPanelSwitch.
TEST_F(CheatsPopupTest, ClearSavedDataDeletesEveryKeyAndAsksForAFreshStart) {
  game.Prefs().SetString("TCandPrivacy", "accepted");
  Player().SetCurrentLevelIndex(4);
  ASSERT_TRUE(game.Prefs().HasKey(PlayerData::PLAYER_DATA));
  cheats->ClearSavedData();
  EXPECT_FALSE(game.Prefs().HasKey(PlayerData::PLAYER_DATA));
  EXPECT_FALSE(game.Prefs().HasKey("TCandPrivacy")) << "the consent banner returns";
  EXPECT_TRUE(game.Singleton<DebugPanelSwitch>().restartWanted);
}

TEST_F(CheatsPopupTest, DailyRewardMovesShowThePopupAndClose) {
  const DateTime now = game.Clock().Now();
  cheats->SkipDayDailyReward();
  // The reward time lands 86401 seconds back, one second more than a full day. The exact
  // comparison works because the test clock does not advance with the frames.
  EXPECT_EQ(Player().NextDailyRewardGetTime(), now.AddSeconds(-24 * 3600 - 1));
  EXPECT_EQ(Top(), "DailyRewardPopup");
  EXPECT_FALSE(cheats->GetNode().ActiveSelf());
  UI().ClosePopUp();
  Settle();
  // The first move closed the panel, so it has to be shown again before the second one.
  cheats->Show();
  cheats->GetNextDailyReward();
  EXPECT_EQ(Player().NextDailyRewardGetTime(), now);
  EXPECT_EQ(Top(), "DailyRewardPopup");
}

TEST_F(CheatsPopupTest, SkippingADayOfARunningStreakShowsItMissed) {
  Player().SetCurrentLevelIndex(5);
  Player().SetDailyRewardStreak(3);
  cheats->SkipDayDailyReward();
  Settle();
  DailyRewardPopup& popup = *UI().dailyRewardPopup;
  ASSERT_EQ(Top(), "DailyRewardPopup");
  EXPECT_EQ(popup.CurrentLayout(), DailyRewardPopup::Layout::Missed);
  // Days are indexed from 0, so with a streak of 3 the missed day is the fourth, at index 3.
  EXPECT_EQ(popup.Days()[3]->Colour(), DayView::BGColor::Red);
  EXPECT_FALSE(popup.collectButton->GetNode().ActiveSelf());
  EXPECT_TRUE(popup.saveStreakButton->GetNode().ActiveSelf());
  EXPECT_TRUE(popup.loseStreakButton->GetNode().ActiveSelf());
}

// Both flags are set to true beforehand, so reading false afterwards shows that the call cleared
// them.
TEST_F(CheatsPopupTest, ActivateStarterPackRearmsTheOffer) {
  Player().SetStarterPackPurchased(true);
  Player().SetStarterPackLastChanceUsed(true);
  cheats->ActivateStarterPack();
  EXPECT_TRUE(Player().StarterPackTimerActivated());
  EXPECT_FALSE(Player().StarterPackPurchased());
  EXPECT_FALSE(Player().StarterPackLastChanceUsed());
  EXPECT_FALSE(cheats->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace pawlish
