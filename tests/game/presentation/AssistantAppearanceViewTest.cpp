/*
 * Checks the assistant's figure: which animation plays for idling, running and the end-of-level
 * emotions, and when an emotion hands control back. What the hands carry selects the idle and run
 * pose, except while an emotion plays, when the change waits. Win and Lose take a follow-up that
 * runs once their animation has ended. The tests read clip lengths from the skeleton's data, so
 * they hold whatever the duration of the animations.
 */
#include "game/presentation/AssistantAppearanceView.h"

#include <string>

#include "PresentationFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/floor/AssistantController.h"
#include "game/presentation/CharacterFigures.h"

namespace pawlish {
namespace {

using States = AssistantFigure::AssistantStates;

class AssistantAppearanceViewTest : public PresentationFixture {
 protected:
  AssistantAppearanceViewTest() : view(AddAssistantFigure(Root().AddChild("Assistant"))) { view.Setup(); }

  // Name of the animation on track 0, or empty when nothing plays there.
  std::string Current() {
    TrackEntry* entry = view.skeleton->State().GetCurrent(0);
    return entry ? entry->Name() : "";
  }
  // Gives 0 for a clip the skeleton lacks, which is why callers check the length before relying on
  // it.
  float Length(const std::string& name) {
    for (const auto& clip : view.skeleton->GetSkeleton().Data().animations)
      if (clip.name == name) return clip.duration;
    return 0;
  }

  AssistantAppearanceView& view;
};

struct HandsCase {
  bool left, right;
  const char* idle;  // empty: one of the idle animations
  const char* run;
};

class HandsStatusTest : public AssistantAppearanceViewTest, public testing::WithParamInterface<HandsCase> {};

TEST_P(HandsStatusTest, IdlesAndRunsWithThePoseOfWhatTheHandsCarry) {
  const HandsCase& c = GetParam();
  view.UpdateHandsStatus(c.left, c.right);
  const std::string idle = Current();
  // Tests the first character: an empty name means free hands, where either of two idles may have
  // been picked.
  if (*c.idle)
    EXPECT_EQ(idle, c.idle);
  else
    EXPECT_TRUE(idle == "Idle" || idle == "Idle_Nar") << idle;
  EXPECT_EQ(view.CurrentState(), States::IDLE);
  view.Run();
  EXPECT_EQ(Current(), c.run);
  EXPECT_TRUE(view.skeleton->State().GetCurrent(0)->Loop());
  // A hands change while running keeps running.
  view.UpdateHandsStatus(!c.left, c.right);
  EXPECT_EQ(view.CurrentState(), States::RUNNING);
}

// All four combinations of left and right hand, each with its own run animation.
INSTANTIATE_TEST_SUITE_P(Hands, HandsStatusTest,
                         testing::Values(HandsCase{false, false, "", "Run"},
                                         HandsCase{true, false, "LeftHandIdle", "LeftHandRun"},
                                         HandsCase{false, true, "RightHandIdle", "RightHandRun"},
                                         HandsCase{true, true, "BothHandIdle", "BothHandRun"}));

TEST_F(AssistantAppearanceViewTest, AWinRunsItsFollowUpOnceWhenTheAnimationHasPlayedThroughUndisturbedByHands) {
  int followUps = 0;
  view.Win([&] { ++followUps; });
  EXPECT_EQ(Current(), "Succeed");
  EXPECT_EQ(view.CurrentState(), States::EMOTION);
  const float length = Length("Succeed");
  ASSERT_GT(length, 0.2f);

  // The hands change in the middle of the emotion. The animation must play on, and the new pose
  // shows only afterwards, as "BothHandIdle".
  view.UpdateHandsStatus(true, true);  // the level clears the hands as it ends
  Run(length * 0.5f);
  EXPECT_EQ(Current(), "Succeed");
  EXPECT_EQ(followUps, 0);

  // The two halves add up to the full length, and the 0.1 s more carries the time safely past its
  // end.
  Run(length * 0.5f + 0.1f);
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(view.CurrentState(), States::IDLE);
  EXPECT_EQ(Current(), "BothHandIdle");
  // Two more lengths would show a follow-up that is called again on a later completion.
  Run(2 * length);
  EXPECT_EQ(followUps, 1);
}

TEST_F(AssistantAppearanceViewTest, ALoseGatesTheAssistantControllersFollowUpByTheRealAnimationEnd) {
  Node& node = Root().AddChild("Walker");
  AssistantController& assistant = node.AddComponent<AssistantController>();
  // The figure sits on the controller's own node, so the controller's Lose plays on this figure.
  AssistantAppearanceView& figure = AddAssistantFigure(node);
  game.Tick(FRAME);
  assistant.Setup(false);
  bool lost = false;
  assistant.Lose([&] { lost = true; });
  const std::string name = figure.skeleton->State().GetCurrent(0)->Name();
  ASSERT_TRUE(name == "Lose" || name == "Lose_01") << name;
  float length = 0;
  for (const auto& clip : figure.skeleton->GetSkeleton().Data().animations)
    if (clip.name == name) length = clip.duration;
  // Stops 0.1 s before the end, and the next run ends 0.1 s after it, so the follow-up must fall
  // in that gap.
  Run(length - 0.1f);
  EXPECT_FALSE(lost);
  Run(0.2f);
  EXPECT_TRUE(lost);
}

TEST_F(AssistantAppearanceViewTest, SetSpeedWhilePausedStaysFrozenAndAppliesOnResume) {
  GameManager::SetPause(true);
  GameManager::SetPause(true);  // the pause is announced on every write
  view.SetSpeed(0.95f);
  EXPECT_EQ(view.skeleton->TimeScale(), 0.f);
  const float before = view.skeleton->State().GetCurrent(0)->TrackTime();
  Run(0.5f);
  EXPECT_EQ(view.skeleton->State().GetCurrent(0)->TrackTime(), before);

  GameManager::SetPause(false);
  // The speed set during the pause was remembered, not lost or replaced by the scale from before
  // it.
  EXPECT_FLOAT_EQ(view.skeleton->TimeScale(), 0.95f);
  Run(0.5f);
  EXPECT_GT(view.skeleton->State().GetCurrent(0)->TrackTime(), before);
}

TEST_F(AssistantAppearanceViewTest, FacesByTheSignOfTheDirectionKeepingItsSize) {
  // A size other than 1 shows that turning changes only the sign of x: 0.8 becomes -0.8, not -1.
  view.GetNode().SetLocalScale({0.8f, 0.8f});
  view.TurnInDirection({-0.5f, 1.f});
  EXPECT_EQ(view.Direction().x, -0.8f);
  // A direction with no sideways part keeps the current facing.
  view.TurnInDirection({0.f, 1.f});
  EXPECT_EQ(view.Direction().x, -0.8f);
  view.TurnInDirection({0.1f, 0.f});
  EXPECT_EQ(view.Direction().x, 0.8f);
  EXPECT_EQ(view.Direction().y, 0.8f);
}

TEST_F(AssistantAppearanceViewTest, AnEmptyEmotionListStillLetsTheLevelGoOn) {
  AssistantAppearanceData noWin;
  noWin.skeletonData = "characters/assistant.json";
  noWin.winAnimations.clear();
  view.Setup(noWin);
  bool done = false;
  view.Win([&] { done = true; });
  // No frame has run since Win: with no animation to wait for, the follow-up comes at once, so the
  // level cannot hang on it.
  EXPECT_TRUE(done);
  EXPECT_EQ(view.CurrentState(), States::IDLE);
  EXPECT_FALSE(AnimatedAppearanceView::PickAnimation({}).has_value());
}

}  // namespace
}  // namespace pawlish
