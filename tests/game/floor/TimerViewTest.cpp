/*
 * Runs the timer view through frames of 1/16 second and checks the fill, the visibility and the
 * callback at the end of a run. Most tests let the view time itself through StartTimer; the last
 * one has it follow a process that belongs to another node. A start takes its first step at once,
 * so a run is one step ahead of the frames counted after it.
 */
#include "game/floor/TimerView.h"

#include "game/level/FrameFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/base/Invokation.h"

namespace pawlish {
namespace {

class TimerViewTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    Node& node = scene.Root().AddChild("Timer");
    group = &node.AddComponent<CanvasGroup>();
    body = &node.AddChild("Body").AddComponent<Image>();
    view = &node.AddComponent<TimerView>();
    view->timerBody = body;
    Frames(1);  // starts below take this frame's time in their first step
  }
  float Fill() const { return body->fillAmount; }

  Scene scene;
  CanvasGroup* group = nullptr;
  Image* body = nullptr;
  TimerView* view = nullptr;
  int afters = 0;
};

TEST_F(TimerViewTest, DecreasingRunFromAQuarterShrinksToEmptyThenHidesAndCallsAfter) {
  view->StartTimer(10.0f, TimerDirection::DECREASING, [&] { ++afters; }, 0.25f);
  // A quarter of 10 seconds is already spent and the first step adds 0.0625, so the fill is 0.75 -
  // 0.00625 = 0.74375.
  EXPECT_FLOAT_EQ(Fill(), 0.75f - DT / 10.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  Frames(119);  // 2.5625 s + 119 frames = 10 s: empty, still shown
  EXPECT_FLOAT_EQ(view->CurrentTime(), 10.0f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_TRUE(view->Shown());
  EXPECT_EQ(afters, 0);

  // The run ends one frame after its time is full, which leaves the empty timer on show for a
  // frame.
  Frames(1);
  EXPECT_FALSE(view->Shown());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(afters, 1);
  EXPECT_FALSE(view->Running());
  Frames(5);
  EXPECT_EQ(afters, 1);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);  // the last fill stays until the next start
}

TEST_F(TimerViewTest, PauseFreezesTheTimerWhileANonPausableDelayCountsOn) {
  view->StartTimer(4.0f, TimerDirection::INCREASING, [&] { ++afters; });
  Frames(15);
  const float fill = Fill();
  // The first step and 15 frames make 16 steps, one second of four.
  EXPECT_FLOAT_EQ(fill, 1.0f / 4.0f);
  int delayed = 0;
  GameManager::SetPause(true);
  // The last argument lets this delay count during a pause. The 40 frames below are 2.5 seconds,
  // enough for it to fire, and it must fire just once.
  Invokation::InvokeAfter(1.0f, [&] { ++delayed; }, false);
  Frames(40);
  EXPECT_EQ(delayed, 1);
  EXPECT_FLOAT_EQ(Fill(), fill);
  EXPECT_FLOAT_EQ(view->CurrentTime(), 1.0f);
  EXPECT_TRUE(view->Shown());

  GameManager::SetPause(false);
  // Adds one second to the one before the pause: paused time is not made up afterwards.
  Frames(16);
  EXPECT_FLOAT_EQ(view->CurrentTime(), 2.0f);
  EXPECT_EQ(afters, 0);
}

TEST_F(TimerViewTest, StopTimerBeforeAnyRunDoesNothingAndOnARunHidesWithoutAfter) {
  // With no run to stop, the view must not be hidden, and the fill amount must be 0 although no
  // duration was ever given.
  view->StopTimer();
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(view->CurrentTime(), 0.0f);
  EXPECT_FLOAT_EQ(view->CurrentFillAmount(), 0.0f);

  view->StartTimer(2.0f, TimerDirection::DECREASING, [&] { ++afters; });
  Frames(8);
  view->StopTimer();
  EXPECT_FALSE(view->Shown());
  EXPECT_FALSE(view->Running());
  // 3.75 seconds, well past the rest of the two-second run.
  Frames(60);
  EXPECT_EQ(afters, 0);
  EXPECT_FALSE(view->Shown());
}

TEST_F(TimerViewTest, CurrentFillAmountIsTheElapsedPartWhateverTheDirection) {
  struct Case {
    TimerDirection direction;
    float visible;
  };
  for (const Case c : {Case{TimerDirection::DECREASING, 0.75f}, Case{TimerDirection::INCREASING, 0.25f}}) {
    view->StartTimer(12.0f, c.direction);
    Frames(47);  // with the first step: 48 frames = 3 s
    EXPECT_FLOAT_EQ(view->CurrentTime(), 3.0f);
    EXPECT_FLOAT_EQ(view->CurrentFillAmount(), 0.25f) << ToString(c.direction);
    EXPECT_FLOAT_EQ(Fill(), c.visible) << ToString(c.direction);
    view->StopTimer();
  }
}

// A visitor's patience: each level's `after` switches the picture and starts the next level.
TEST_F(TimerViewTest, NextRunStartedFromAfterReplacesTheOldOneAndStaysShown) {
  int level = 0;
  // The function starts itself again by reference, so it has to outlive the runs. The third call
  // starts nothing, which ends the chain.
  std::function<void()> next = [&] {
    ++level;
    view->SetTimerSprite("patience-" + std::to_string(level));
    if (level < 3) view->StartTimer(1.0f, TimerDirection::DECREASING, next);
  };
  // The callback runs inside this call and starts a new run there. The ending of the old run must
  // not hide or stop the new one.
  view->StartTimer(0.0f, TimerDirection::DECREASING, next);  // complete at once: chains inside
  EXPECT_EQ(level, 1);
  EXPECT_TRUE(view->Shown());
  EXPECT_TRUE(view->Running());
  // One second is full after 16 steps and ends on the next, so 17 frames finish one run but not
  // two.
  Frames(17);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(body->picture, "patience-2");
  EXPECT_TRUE(view->Shown());
  Frames(17);
  EXPECT_EQ(level, 3);
  EXPECT_FALSE(view->Shown());
  EXPECT_FALSE(view->Running());
}

TEST_F(TimerViewTest, DestroyedViewStopsItsRunAndAddsAMissingCanvasGroup) {
  view->StartTimer(1.0f, TimerDirection::INCREASING, [&] { ++afters; });
  view->GetNode().Destroy();
  scene.FlushDestroyed();
  Frames(40);
  EXPECT_EQ(afters, 0);

  TimerView& bare = scene.Root().AddChild("Bare").AddComponent<TimerView>();
  bare.StartTimer(1.0f, TimerDirection::INCREASING);  // no body, no group: still runs and shows
  ASSERT_NE(bare.GetNode().GetComponent<CanvasGroup>(), nullptr);
  EXPECT_TRUE(bare.Shown());
  Frames(17);
  EXPECT_FALSE(bare.Shown());
}

// A station's or visitor's view: the owner runs its own process and the view follows it.
TEST_F(TimerViewTest, AViewShowsTheProcessItFollowsAndTheRunOutlivesTheView) {
  TimedProcess& process = TimedProcess::Of(scene.Root().AddChild("Owner"));
  // The view is attached before the process starts and must pick up the run that begins later.
  view->Show(process, TimerDirection::DECREASING);
  process.StartTimer(2.0f, [&] { ++afters; });
  EXPECT_TRUE(view->Shown());
  EXPECT_FLOAT_EQ(Fill(), 1.0f - DT / 2.0f);
  EXPECT_TRUE(view->Running());
  Frames(15);
  EXPECT_FLOAT_EQ(view->CurrentFillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(Fill(), 0.5f);

  view->GetNode().Destroy();
  scene.FlushDestroyed();
  // Sixteen frames complete the second half and one more ends the run.
  Frames(17);
  EXPECT_EQ(afters, 1) << "the owner's run keeps its time without a view";
  EXPECT_FALSE(process.Running());
}

}  // namespace
}  // namespace pawlish
