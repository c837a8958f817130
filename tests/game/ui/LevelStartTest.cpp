// From the play button to a running level: lives, boosters, and the goals popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ScreensFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GoalsPopup.h"
#include "game/ui/GoalsPopupGoalView.h"
#include "game/ui/InitLevelPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PurchaseBoosterPopup.h"

namespace pawlish {
namespace {

// Follows the player from Play on the main screen through InitLevelPopup and GoalsPopup into a
// running level. Switching a booster on takes it out of the stock at once, and leaving without
// starting puts it back. StartLevel raises onStartLevel only when its popup has disappeared; the
// goals popup comes next, and its own disappearance spends the life and starts the level. Config
// and Player values are set before the popup that shows them opens, or are followed by an
// UpdateView call. Two tests work on laid-out screen positions instead of calling the popups'
// methods alone.
class LevelStartTest : public ScreensFixture {
 protected:
  void SetUp() override {
    // GoogleTest runs only the overriding SetUp, so the fixture's own has to be called here,
    // before Config, Player and UI are used.
    ScreensFixture::SetUp();
    // Every booster open from the first level, three of each in stock.
    for (auto& info : Config().boosterInfos) info.levelToUnlock = 1;
    for (BoosterType type : TYPES) Player().SetBoosterCount(type, 3);
    UI().ToMainScreenNoChecks();
    Settle();
  }
  // ASSERT_EQ leaves only this helper when it fails; the test that called it goes on.
  void OpenInitLevel() {
    UI().mainScreen->Play();
    Settle();
    ASSERT_EQ(Top(), "InitLevelPopup");
  }
  InitLevelPopup& Init() { return *UI().initLevelPopup; }
  BoosterView& View(BoosterType type) { return *Init().GetBoosterView(type); }
  // The counts come in the order of TYPES, so {2, 3, 3} means that one CHARGE_UP is gone.
  std::vector<int> Stock() {
    std::vector<int> stock;
    for (BoosterType type : TYPES) stock.push_back(Player().BoosterCount(type));
    return stock;
  }
  // This order is relied on in two places: Stock()[0] is read as CHARGE_UP, and the expected
  // vectors list their counts the same way.
  static constexpr BoosterType TYPES[] = {BoosterType::CHARGE_UP, BoosterType::SPEED_UP_SERVICES,
                                          BoosterType::DOUBLE_UP_EARNINGS};
};

TEST_F(LevelStartTest, BoosterStockIsUnchangedBySwitchingOnAndOffOrByLeavingTheSlotsAnyOtherWay) {
  OpenInitLevel();
  View(BoosterType::CHARGE_UP).BoosterSwitch();
  EXPECT_EQ(Stock(), (std::vector<int>{2, 3, 3})) << "taken at once";
  EXPECT_EQ(Count(SoundKey::ChargeUpActivation), 1);
  View(BoosterType::CHARGE_UP).BoosterSwitch();
  EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 3}));

  struct Road {
    const char* what;
    // A pointer to member lets one loop body leave the popup by different methods.
    void (InitLevelPopup::*leave)();
  };
  for (const Road road : {Road{"info", &InitLevelPopup::ShowBoostersInfo}, Road{"exit", &InitLevelPopup::ExitLevelInit}}) {
    // The first pass finds the popup still open from the switching above. ClearStack at the end of
    // a pass makes the next one open it afresh.
    if (Top() != "InitLevelPopup") OpenInitLevel();
    View(BoosterType::CHARGE_UP).BoosterSwitch();
    // With two boosters on, the stock stands at {2, 3, 2} until the popup is left, so both have to
    // come back for the check to hold.
    View(BoosterType::DOUBLE_UP_EARNINGS).BoosterSwitch();
    (Init().*road.leave)();
    Settle();
    EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 3})) << road.what;
    UI().ClearStack();
  }
  // Adding from a slot gives the others back before the purchase popup comes up.
  OpenInitLevel();
  View(BoosterType::SPEED_UP_SERVICES).BoosterSwitch();
  // The slot being added to is not the one switched on: the stock goes from {3, 2, 3} back to {3,
  // 3, 3} within this call.
  Init().OnBoosterAdd(BoosterType::CHARGE_UP);
  EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(Top(), "PurchaseBoosterPopup");
}

TEST_F(LevelStartTest, StartingSpendsOneOfEachBoosterSwitchedOnAndPassesThemInOrder) {
  std::vector<std::tuple<bool, bool, bool>> started;
  // Subscribed before the popup opens, and a vector rather than a flag, so that a second start
  // would show as a second entry.
  Init().onStartLevel.Subscribe([&](bool c, bool s, bool d) { started.emplace_back(c, s, d); });
  OpenInitLevel();
  View(BoosterType::CHARGE_UP).BoosterSwitch();
  View(BoosterType::SPEED_UP_SERVICES).BoosterSwitch();
  Init().StartLevel();
  Init().StartLevel();  // a second tap while it closes starts nothing more
  EXPECT_TRUE(started.empty()) << "raised after the disappear animation";
  Settle();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], std::make_tuple(true, true, false));
  EXPECT_EQ(Stock(), (std::vector<int>{2, 2, 3}));
  EXPECT_TRUE(level->chargeUp);
  EXPECT_TRUE(level->speedUpServices);
  EXPECT_FALSE(level->doubleUpEarnings);
}

TEST_F(LevelStartTest, ABoosterIsLockedBelowItsUnlockLevelAndAnEmptySlotOffersToBuy) {
  Config().boosterInfos[0].levelToUnlock = 5;
  // The type is read from the entry just changed, so the test does not depend on which booster
  // comes first in Config.
  const BoosterType locked = Config().boosterInfos[0].boosterType;
  // The unlock level counts from 1 and the index from 0: level 5 is index 4, which makes 3 the
  // last locked index.
  for (int index : {0, 3, 4}) {
    Player().SetCurrentLevelIndex(index);
    View(locked).UpdateView();
    EXPECT_EQ(View(locked).Locked(), index < 4) << "level index " << index;
  }
  Player().SetCurrentLevelIndex(0);
  OpenInitLevel();
  View(locked).BoosterSwitch();
  EXPECT_FALSE(View(locked).Activated()) << "a tap on a locked slot does nothing";

  Player().SetBoosterCount(BoosterType::SPEED_UP_SERVICES, 0);
  BoosterView& empty = View(BoosterType::SPEED_UP_SERVICES);
  // The stock changed while the popup was already open, so the slot is refreshed by hand before
  // its plus and count are read.
  empty.UpdateView();
  EXPECT_TRUE(empty.plusButtonView->ActiveSelf());
  EXPECT_FALSE(empty.countView->ActiveSelf());
  empty.BoosterSwitch();
  EXPECT_FALSE(empty.Activated());
  EXPECT_EQ(Top(), "PurchaseBoosterPopup");
}

TEST_F(LevelStartTest, TheLifeIsSpentAndTheLevelStartsOnlyAfterTheGoalsPopupHasDisappeared) {
  const int lives = Player().Lives();
  OpenInitLevel();
  Init().StartLevel();
  Settle();
  ASSERT_EQ(Top(), "GoalsPopup");
  GoalsPopup& goals = *UI().goalsPopup;
  EXPECT_EQ(UI().MusicStateName(), "None");
  EXPECT_FALSE(goals.ContinueUsable()) << "not in its first 0.75 s";
  Seconds(0.75f);
  EXPECT_TRUE(goals.ContinueUsable());

  // Hide only begins the disappearing. The life and the level both wait for its end, so leaving
  // the popup half closed costs nothing yet.
  goals.Hide();
  EXPECT_FALSE(level->InGame());
  EXPECT_EQ(Player().Lives(), lives) << "still disappearing";
  // One frame more shows that the spending is not simply put off to the next update.
  Frames(1);
  EXPECT_EQ(Player().Lives(), lives);
  Settle();
  EXPECT_TRUE(level->InGame());
  EXPECT_EQ(Player().Lives(), lives - 1);
  EXPECT_EQ(UI().MusicStateName(), "Game");
  EXPECT_TRUE(UI().HUDShown());
}

TEST_F(LevelStartTest, WithoutATapTheGoalsPopupHidesItselfAfterThreeSeconds) {
  OpenInitLevel();
  Init().StartLevel();
  Settle();
  // The hint counts the seconds the popup has left, and offers the tap only once one works.
  GoalsPopup& goals = *UI().goalsPopup;
  // Rounded up, so 2.2 s left reads as 3 and the text shows at least 1 while any time remains.
  // Worked out at each call from the popup's own clock, it holds however long Settle took.
  auto secondsLeft = [&] { return std::to_string(static_cast<int>(std::ceil(goals.hideAfter - goals.currentTime))); };
  ASSERT_FALSE(goals.ContinueUsable());
  EXPECT_EQ(goals.hint->text, "Starting in " + secondsLeft() + "…");
  // 0.8 s is just past the 0.75 s during which the popup takes no tap.
  Seconds(0.8f);
  EXPECT_EQ(goals.hint->text, "Starting in " + secondsLeft() + "… tap to start now");
  // Goes on frame by frame until at most 0.1 s is left, where the hint has to read 1 and the popup
  // has not yet hidden itself. The limit of 600 frames, ten seconds, ends the loop if currentTime
  // stops moving.
  for (int i = 0; i < 600 && goals.hideAfter - goals.currentTime > 0.1f; ++i) Frames(1);
  EXPECT_EQ(goals.hint->text, "Starting in 1… tap to start now");
  EXPECT_FALSE(level->InGame());
  // Enough for the last 0.1 s and the disappear animation after it.
  Seconds(0.6f);
  EXPECT_TRUE(level->InGame());
}

// A quick second click on the level start's Play, while the popup is still opening, must stop
// at its touch blocker, not start the level past the booster choice.
TEST_F(LevelStartTest, ADoubleClickOnPlayStopsAtTheOpeningLevelStart) {
  Camera& camera = game.Singleton<Camera>();
  camera.SetViewport({1280, 720});
  // The clicks go through real hit testing on the scene. Calling Play or StartLevel directly would
  // go past the touch blocker, which is what this test is about.
  Input input(game.GetScene().Root(), camera);
  // Gives the middle of a node's rectangle in screen coordinates. The layout is worked out anew at
  // each call, so a node that is still moving is found where it stands now.
  auto centre = [&](const Node& node) {
    const Placement place = ScreenLayout(camera).Place(node);
    return place.rectToScreen.TransformPoint((place.rectMin + place.rectMax) * 0.5f);
  };
  auto click = [&](Vec2 at) {
    input.PointerDown(at);
    input.PointerUp(at);
  };
  Settle();  // the main screen's own opening has unlocked the touches
  ASSERT_FALSE(UI().InputBlocked());
  click(centre(UI().mainScreen->startButton->GetNode()));
  // Long enough for the popup to be on top and short enough for it to be still opening; the two
  // assertions below hold the test to that moment.
  Frames(6);  // a tenth of a second
  ASSERT_EQ(Top(), "InitLevelPopup");
  ASSERT_TRUE(UI().InputBlocked());
  const Vec2 at = centre(Init().PlayButton()->GetNode());
  click(at);
  Settle();
  EXPECT_EQ(Top(), "InitLevelPopup");
  EXPECT_FALSE(level->InGame());
  // Without this check the test would also pass if the second click had missed the button.
  EXPECT_EQ(input.HitTest(at).receiver, &Init().PlayButton()->GetNode()) << "the second click did land on Play";
}

// The goal's icon sits beside its text, also when the popup comes back after the icon flew to the HUD.
TEST_F(LevelStartTest, TheGoalIconStaysClearOfItsTextEachTimeThePopupShows) {
  GoalsPopup& goals = *UI().goalsPopup;
  auto expectClear = [&](const char* when) {
    for (const Ref<GoalsPopupGoalView>& view : goals.mainGoalsViews) {
      // Rows that the level's goals do not use are inactive, and their positions do not matter.
      if (!view->GetNode().ActiveSelf()) continue;
      const Node& icon = *view->icon;
      const Node& text = view->explanationTextView->GetNode();
      // An edge is the local x plus or minus half the width: an icon at -100 that is 60 wide ends
      // at -70, and the text may begin there but no further left.
      const float iconRight = icon.LocalPosition().x + icon.GetComponent<UIRect>()->size.x / 2;
      const float textLeft = text.LocalPosition().x - text.GetComponent<UIRect>()->size.x / 2;
      EXPECT_LE(iconRight, textLeft) << when << ": " << ToString(view->goalType);
      EXPECT_EQ(view->explanationTextView->alignment, TextAlignment::Left) << "a centred short text floats away";
    }
  };
  OpenInitLevel();
  Init().StartLevel();
  Settle();
  ASSERT_EQ(Top(), "GoalsPopup");
  expectClear("first show");
  // Covers the three seconds on screen and the disappearing after them.
  Seconds(4.0f);  // hides itself, icon flown into the HUD
  ASSERT_TRUE(level->InGame());
  // Shown directly, without a new level start. The check follows with no frame between, so the
  // icon has to be back in its place when Show returns.
  goals.Show();
  expectClear("second show");
}

TEST_F(LevelStartTest, PlayWithoutLivesOpensTheOutOfLivesPopupInstead) {
  Player().SetLives(0);
  Settle();
  // Clears whatever the loss of lives may have brought up, so the popup found below can come only
  // from Play.
  UI().ClearStack();
  UI().mainScreen->Play();
  EXPECT_EQ(Top(), "OutOfLivesPopup");
  // Looks through the whole stack, as the level start could also lie hidden under the top popup.
  EXPECT_FALSE(UI().StackContains(UI().initLevelPopup.Get()));
}

TEST_F(LevelStartTest, BuyingABoosterTakesGemsOrOpensTheShop) {
  const BoosterInfo* info = Config().GetBoosterInfo(BoosterType::CHARGE_UP);
  ASSERT_NE(info, nullptr);
  // One gem too few sends the purchase to the shop and leaves the stock at 3; the exact price
  // further down is enough and leaves 0 gems.
  Player().SetHardCurrency(info->gemsPrice - 1);
  OpenInitLevel();
  Init().OnBoosterAdd(BoosterType::CHARGE_UP);
  Settle();
  UI().purchaseBoosterPopup->Purchase();
  EXPECT_EQ(Top(), "ShopPopup");
  EXPECT_EQ(Stock()[0], 3);
  UI().ClosePopUp();
  Settle();
  ASSERT_EQ(Top(), "PurchaseBoosterPopup");

  Player().SetHardCurrency(info->gemsPrice);
  UI().purchaseBoosterPopup->Purchase();
  Settle();
  EXPECT_EQ(Player().HardCurrency(), 0);
  EXPECT_EQ(Stock()[0], 3 + info->purchaseCount);
  EXPECT_EQ(Top(), "InitLevelPopup");
  // No UpdateView is called here: the slot has to show the new count by itself when the purchase
  // popup gives way to the level start.
  EXPECT_EQ(View(BoosterType::CHARGE_UP).counterTextView->text, std::to_string(3 + info->purchaseCount));
}

// Laid out as a player reads it: the goal row stands in the middle of its panel however many
// limits show, and no booster's "+" badge touches the "?" beside the caption.
TEST_F(LevelStartTest, TheGoalRowIsCentredAndTheBoosterBadgesKeepClearOfTheHelpButton) {
  Camera& camera = game.Singleton<Camera>();
  camera.SetViewport({1280, 720});
  auto rect = [&](const Node& node) {
    const Placement place = ScreenLayout(camera).Place(node);
    // Both corners are transformed and then sorted by axis, because a transform that flips y would
    // turn the lower corner into the upper one.
    const Vec2 a = place.rectToScreen.TransformPoint(place.rectMin), b = place.rectToScreen.TransformPoint(place.rectMax);
    return std::pair<Vec2, Vec2>{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  };
  const std::vector<LevelGoalData> limitSets[] = {
      {}, {{LevelEventType::LOSE_CLIENT, 3}}, {{LevelEventType::LOSE_CLIENT, 3}, {LevelEventType::ANNOYED_CLIENT, 4}, {LevelEventType::DROP_ITEMS, 2}}};
  for (const auto& limits : limitSets) {
    SCOPED_TRACE(std::to_string(limits.size()) + " limits");
    // The level has to be in place before the popup opens, since the popup lays out its goal row
    // for that level.
    UseLevel(MakeLevel({LevelEventType::GET_LIKES, 6}, limits));
    for (BoosterType type : TYPES) Player().SetBoosterCount(type, 0);  // every "+" shows
    OpenInitLevel();
    const Node& panel = *Init().goalsBG;
    const float middle = (rect(panel).first.x + rect(panel).second.x) / 2;
    // The row: the target's text (centred in its box) and the limit icons that show.
    const Node& target = Init().goalTargetValueText->GetNode();
    // Both ends start at the middle of the target's box. With no limit icon they stay there, and
    // the mean below is simply the middle of the centred text.
    float left = (rect(target).first.x + rect(target).second.x) / 2, right = left;
    int shown = 0;
    for (const auto& view : Init().additionalGoalViews)
      if (view.node->ActiveSelf()) {
        ++shown;
        // Each visible icon may push the right end outwards, while the left end moves to the edge
        // of the target's box. The row then runs from that edge to the rightmost icon.
        right = std::max(right, rect(*view.node).second.x);
        left = std::min(left, rect(target).first.x);
      }
    EXPECT_EQ(shown, static_cast<int>(limits.size()));
    // A lone target must stand within 3 units of the middle. With icons the left end is the edge
    // of the box and not of the text, so the mean is rougher and gets 80.
    if (shown == 0) EXPECT_NEAR(left, middle, 3.f) << "a lone target stands in the middle";
    else EXPECT_LT(std::fabs((left + right) / 2 - middle), 80.f) << "the row leans to one side";

    // Found by its path, so renaming either node has to be followed here.
    auto help = rect(*Init().GetNode().Find("Panel/Info"));
    // Touching is not clear: a finger aimed at one lands on both.
    constexpr float CLEARANCE = 8.f;
    // Growing one rectangle by 8 on each side turns a plain overlap test into a test for a gap.
    help.first -= Vec2{CLEARANCE, CLEARANCE};
    help.second += Vec2{CLEARANCE, CLEARANCE};
    for (BoosterType type : TYPES) {
      const Node* plus = View(type).plusButtonView.Get();
      // The badge's parents have to be active too; otherwise the test would measure something that
      // is not on the screen.
      ASSERT_TRUE(plus && plus->ActiveInHierarchy());
      const auto badge = rect(*plus);
      // Rectangles overlap only if they do so on both axes. The comparisons are strict, so a gap
      // of exactly 8 passes.
      const bool overlap = badge.first.x < help.second.x && help.first.x < badge.second.x &&
                           badge.first.y < help.second.y && help.first.y < badge.second.y;
      EXPECT_FALSE(overlap) << ToString(type) << "'s + lies on or against the ?";
    }
    // Back to the main screen, where the next set of limits can be opened through Play again.
    Init().ExitLevelInit();
    Settle();
  }
}

}  // namespace
}  // namespace pawlish
