/*
 * Drives the tutorial panel in a headless level and checks what a step puts on screen: spotlights,
 * shade, hand, speech bubble and tap sign. Each test builds a step by hand, passes it straight to
 * ShowTutorialStep, then reads the panel's nodes or the pixel rectangles from ShownSpots. The
 * fixture fixes a 1280 by 720 viewport, so sizes authored for a 1920-wide screen shrink to two
 * thirds. A new step replaces the one before, which lets a test show several in a row on the same
 * panel.
 */
#include "game/tutorial/TutorialPanel.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/UIRect.h"
#include "engine/scene/Text.h"
#include "game/level/GameManager.h"
#include "game/level/ReceptionCoinController.h"
#include "game/level/ReceptionController.h"
#include "game/level/ReceptionCounterNode.h"
#include "game/presentation/DialogBubble.h"
#include "game/ui/UIManager.h"
#include "tests/game/tutorial/TutorialTestSupport.h"

namespace pawlish {
namespace {

using namespace testing_tutorial;
using End = TutorialStepEndAction;

// The size is fixed at 240 by 200 in units of the 1920-wide reference screen, so on the fixture's
// viewport a spot is 240 * 1280 / 1920 = 160 pixels wide.
SpotlightData Spot(SpotlightableObject target, Vec2 offset = {}) { return {{240, 200}, offset, target}; }

class TutorialPanelTest : public ::testing::Test {
 protected:
  // Passes no lesson blocks, so the steps on the panel are those a test shows itself. The viewport
  // and the camera callback are set before Play starts the level. The callback hands out the
  // fixture's own camera, so a test can give the same one to ScreenLayout and compare in the same
  // pixels.
  TutorialPanelTest() : game({}) {
    screen.SetViewport({1280, 720});
    game.Panel().camera = [this] { return &screen; };
    game.Play(0);
  }
  TutorialPanel& Panel() { return game.Panel(); }

  LessonGame game;
  Camera screen;
};

TEST_F(TutorialPanelTest, AdditionalSpotlightsAreMadeOnceReusedAndHidden) {
  Panel().ShowTutorialStep(Step(End::AnimalPickedUp_1, {}, {Spot(SpotlightableObject::AnimalSpot_1), Spot(SpotlightableObject::Bath),
                                                          Spot(SpotlightableObject::Item_1)}));
  // Three spots need only two extras, because the first one is drawn by mainSpotlighter and is not
  // kept in this list.
  ASSERT_EQ(Panel().savedAdditionalSpotlighters.size(), 2u);
  EXPECT_TRUE(Panel().savedAdditionalSpotlighters[0]->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(Panel().savedAdditionalSpotlighters[1]->GetNode().ActiveInHierarchy());
  EXPECT_EQ(Panel().ShownSpots().size(), 3u);
  auto* first = Panel().savedAdditionalSpotlighters[0].Get();

  Panel().ShowTutorialStep(Step(End::AnimalPickedUp_1, {}, {Spot(SpotlightableObject::Bath), Spot(SpotlightableObject::AnimalSpot_2)}));
  ASSERT_EQ(Panel().savedAdditionalSpotlighters.size(), 2u);
  // This step needs a single extra. Slot 0 is still the same object, moved to the new target,
  // while slot 1 stays in the list switched off for a later step.
  EXPECT_EQ(Panel().savedAdditionalSpotlighters[0].Get(), first);
  EXPECT_TRUE(Panel().savedAdditionalSpotlighters[0]->GetNode().ActiveInHierarchy());
  EXPECT_FALSE(Panel().savedAdditionalSpotlighters[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(Panel().supportingBackground->ActiveSelf());
  // Each spotlight sits on its own target.
  const auto spots = Panel().ShownSpots();
  ASSERT_EQ(spots.size(), 2u);
  // The extra spotlight is spots[1], as the main one comes first. Its centre is screenMin plus
  // half of screenSize and may be off by half a pixel.
  const Vec2 spawner = Panel().GetSpotlightPosition(SpotlightableObject::AnimalSpot_2);
  EXPECT_NEAR(spots[1].screenMin.x + spots[1].screenSize.x / 2, spawner.x, 0.5f);
  EXPECT_NEAR(spots[1].screenMin.y + spots[1].screenSize.y / 2, spawner.y, 0.5f);

  Panel().ShowTutorialStep(Step(End::ScreenClicked));
  EXPECT_FALSE(Panel().mainSpotlighter->GetNode().ActiveSelf());
  EXPECT_TRUE(Panel().supportingBackground->ActiveSelf()) << "a step without spotlights dims the whole screen";
}

// The second offset is half the spotlight's size. With the first centre as origin, the holes span
// (-120, -100) to (120, 100) and (0, 0) to (240, 200), so they share a quarter of each.
TEST_F(TutorialPanelTest, OverlappingSpotlightsLeaveNoShadeInsideEither) {
  // Each one has a corner inside the other.
  Panel().ShowTutorialStep(Step(End::StartBath_1, {}, {Spot(SpotlightableObject::Bath), Spot(SpotlightableObject::Bath, {120, 100})}));
  struct Hole {
    Vec2 min, max;
    bool Holds(Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
  };
  std::vector<Hole> holes;
  for (const Spotlighter* spot : {Panel().mainSpotlighter.Get(), Panel().savedAdditionalSpotlighters.at(0).Get()})
    holes.push_back({spot->PanelPosition() - spot->Size() * 0.5f, spot->PanelPosition() + spot->Size() * 0.5f});
  // Guards the setup: if the holes did not overlap, the loop below would pass without testing
  // anything.
  ASSERT_TRUE(holes[0].Holds(holes[1].min) && holes[1].Holds(holes[0].max));
  int pieces = 0;
  for (size_t i = 0; i < Panel().dim->ChildCount(); ++i) {
    const Node& piece = Panel().dim->Child(i);
    if (!piece.ActiveSelf()) continue;
    ++pieces;
    // Shade pieces lie outside the holes; a rounded corner inside its own hole only.
    const Vec2 at = piece.LocalPosition();
    // The two bools add up to 0 for a piece outside both holes, 1 for a piece in one of them and 2
    // for a piece in the overlap, which fails.
    EXPECT_LE(holes[0].Holds(at) + holes[1].Holds(at), 1) << "a shaded piece at " << at.x << ", " << at.y;
  }
  // Without a lower bound, a panel with no active shade at all would pass the loop.
  EXPECT_GT(pieces, 4);
}

// The scale is 1280 / 1920 = 2/3, so an offset of (192, -108) becomes (128, -72). Taking the
// difference between two steps on the same target cancels out where the bath itself lies.
TEST_F(TutorialPanelTest, TheOffsetIsAuthoredForTheReferenceScreen) {
  Panel().ShowTutorialStep(Step(End::StartBath_1, {}, {Spot(SpotlightableObject::Bath)}));
  const Vec2 plain = Panel().ShownSpots()[0].screenMin;
  Panel().ShowTutorialStep(Step(End::StartBath_1, {}, {Spot(SpotlightableObject::Bath, {192, -108})}));
  const Vec2 moved = Panel().ShownSpots()[0].screenMin;
  // (128, −72) with y up is 72 pixels further down the screen.
  EXPECT_NEAR(moved.x - plain.x, 128.f, 0.01f);
  EXPECT_NEAR(moved.y - plain.y, 72.f, 0.01f);
  EXPECT_NEAR(Panel().ShownSpots()[0].screenSize.x, 240.f * 1280.f / 1920.f, 0.01f);
}

// Sign and hand exclude each other, so one flag per case settles both. The last case is not a tap
// step, which leaves the hand shown for the position checks after the loop.
TEST_F(TutorialPanelTest, TapStepsShowTheSignAndNoHandOtherStepsTheHandAndNoSign) {
  const struct {
    End end;
    bool sign;
  } cases[] = {{End::ScreenClicked, true}, {End::StartBath_1, false}, {End::OrderComplete, false}};
  for (const auto& c : cases) {
    Panel().ShowTutorialStep(Step(c.end, {}, {Spot(SpotlightableObject::Bath)}));
    EXPECT_EQ(Panel().dialogBubble->tapToContinueTransform->ActiveSelf(), c.sign) << ToString(c.end);
    EXPECT_EQ(Panel().handPointer->ActiveSelf(), !c.sign) << ToString(c.end);
  }
  // The hand points from below and to the right of the main spotlight.
  const Vec2 spot = Panel().mainSpotlighter->PanelPosition();
  EXPECT_EQ(Panel().handPointer->LocalPosition().x, spot.x + TutorialPanel::HAND_RIGHT);
  // Panel positions have y up, so further down means subtracting, unlike the screen pixels of
  // ShownSpots, where y grows downwards.
  EXPECT_EQ(Panel().handPointer->LocalPosition().y, spot.y - TutorialPanel::HAND_DOWN);
}

// The fingertip rests inside the main spotlight, on what it asks to be touched, also where the
// hand turns to point down from above at the screen's bottom edge.
TEST_F(TutorialPanelTest, TheFingertipRestsInsideTheMainSpotlight) {
  const struct {
    SpotlightableObject target;
    Vec2 size;
  } cases[] = {{SpotlightableObject::CoinsOnReception, {220, 170}}, {SpotlightableObject::Bath, {300, 260}},
               {SpotlightableObject::AnimalSpot_2, {200, 200}}, {SpotlightableObject::AnimalSpot_2, {150, 120}}};
  // The first case points at the coins on the reception, so they are spawned before any step is
  // shown.
  game.Level().GetReceptionCounterNodeWithCoins()->CoinsController()->SpawnCoin(5);
  for (const auto& c : cases) {
    Panel().ShowTutorialStep(Step(End::StartBath_1, {}, {{c.size, {}, c.target}}));
    const auto spot = Panel().ShownSpots().at(0);
    const std::optional<Vec2> tip = Panel().HandTip();
    // The tip is empty when no hand shows, so this must stop the test before the dereferences
    // below.
    ASSERT_TRUE(tip) << ToString(c.target);
    EXPECT_GT(tip->x, spot.screenMin.x) << ToString(c.target);
    EXPECT_LT(tip->x, spot.screenMin.x + spot.screenSize.x) << ToString(c.target);
    EXPECT_GT(tip->y, spot.screenMin.y) << ToString(c.target);
    EXPECT_LT(tip->y, spot.screenMin.y + spot.screenSize.y) << ToString(c.target);
  }
  Panel().ShowTutorialStep(Step(End::ScreenClicked, {}, {Spot(SpotlightableObject::Bath)}));
  EXPECT_FALSE(Panel().HandTip());
}

// The bin lesson's spotlight is on the left hand's plate at the bottom of the screen, where the
// discard mark is, not on some point of the HUD.
TEST_F(TutorialPanelTest, TheLeftDiscardSpotlightIsOnTheLeftHandsPlate) {
  Panel().ShowTutorialStep(Step(End::DiscardItem, {}, {{{170, 170}, {}, SpotlightableObject::DiscardItemButton_L}}));
  const auto spot = Panel().ShownSpots().at(0);
  const Vec2 centre = spot.screenMin + spot.screenSize * 0.5f;
  Node* plate = UIManager::Instance().hudNode->Find("Hands/LeftHand");
  ASSERT_NE(plate, nullptr);
  const Placement at = ScreenLayout(screen).Place(*plate);
  // Both corners are transformed, but the transform may flip an axis, so a is not sure to be the
  // smaller one. The checks below therefore sort each axis with min and max.
  const Vec2 a = at.rectToScreen.TransformPoint(at.rectMin), b = at.rectToScreen.TransformPoint(at.rectMax);
  EXPECT_GE(centre.x, std::min(a.x, b.x));
  EXPECT_LE(centre.x, std::max(a.x, b.x));
  EXPECT_GE(centre.y, std::min(a.y, b.y));
  EXPECT_LE(centre.y, std::max(a.y, b.y));
}

// The pause popup of a level comes over the step, not under its shade and bubble.
TEST_F(TutorialPanelTest, ThePausedLevelShowsItsPausePopupInsteadOfTheStep) {
  Panel().ShowTutorialStep(Step(End::AnimalPickedUp_2, {}, {Spot(SpotlightableObject::AnimalSpot_2)}));
  const CanvasGroup& group = *Panel().GetNode().GetComponent<CanvasGroup>();
  // A tenth of a second is six frames, enough for the panel to react to the pause state before
  // alpha is read.
  game.Seconds(0.1f);
  EXPECT_EQ(group.alpha, 1.f);
  UIManager::Instance().Pause();
  game.Seconds(0.1f);
  // The panel is hidden through its group's alpha alone. The step stays current, so ending the
  // pause brings it back without another ShowTutorialStep.
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_TRUE(Panel().Showing()) << "the step itself goes on";
  GameManager::SetPause(false);
  game.Seconds(0.1f);
  EXPECT_EQ(group.alpha, 1.f);
}

TEST_F(TutorialPanelTest, TheNarratorIsAnchoredOnThePanelAndMirroredWhenAsked) {
  TutorialStep step = Step(End::ScreenClicked);
  step.narratorXPosition = 0.25f;
  step.narratorYPosition = 0.9f;
  step.narratorInversed = true;
  Panel().ShowTutorialStep(step);
  Node& bubble = Panel().dialogBubble->GetNode();
  EXPECT_TRUE(bubble.ActiveSelf());
  EXPECT_EQ(bubble.GetComponent<UIRect>()->anchor.x, 0.25f);
  EXPECT_EQ(bubble.GetComponent<UIRect>()->anchor.y, 0.9f);
  EXPECT_LT(bubble.LocalScale().x, 0.f);
  // Mirroring the bubble would mirror its text too, so the text carries a negative scale of its
  // own. The product of both must be positive, as in -1 * -1 = 1.
  EXPECT_GT(Panel().dialogBubble->narratorText->GetNode().LocalScale().x * bubble.LocalScale().x, 0.f) << "text reads right";
  step.narratorActive = false;
  Panel().ShowTutorialStep(step);
  EXPECT_FALSE(bubble.ActiveSelf());
}

// Both ways of closing run on the same level, one after the other. The visitor count is therefore
// read afresh in each round, since the first round lets a visitor in.
TEST_F(TutorialPanelTest, ClosingAllPopupsOrAResetHidesThePanelAndLetsVisitorsCome) {
  ReceptionController& reception = *MainScene::Find(game.session.GetGame())->reception;
  for (const bool byReset : {false, true}) {
    Panel().ShowTutorialStep(Step(End::StartBath_1, {}, {Spot(SpotlightableObject::Bath), Spot(SpotlightableObject::Item_1)}));
    const int before = reception.visitorsSpawned;
    game.Seconds(1);
    EXPECT_EQ(reception.visitorsSpawned, before) << "no visitor while the panel shows";
    if (byReset) game.manager->ResetCurrentTutorialData();
    else UIManager::Instance().CloseAllPopups();
    EXPECT_FALSE(Panel().Showing());
    EXPECT_FALSE(Panel().mainSpotlighter->GetNode().ActiveSelf());
    EXPECT_FALSE(Panel().dialogBubble->GetNode().ActiveSelf());
    EXPECT_FALSE(Panel().handPointer->ActiveSelf());
    EXPECT_TRUE(Panel().ShownSpots().empty());
    // Only the first round waits for the visitor, who has half a second, or 30 frames, to come
    // once the panel no longer holds the reception back.
    if (!byReset) {
      game.Seconds(0.5f);
      EXPECT_EQ(reception.visitorsSpawned, before + 1) << "the first visitor comes";
    }
  }
}

}  // namespace
}  // namespace pawlish
