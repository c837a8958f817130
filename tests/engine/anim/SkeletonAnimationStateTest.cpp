// Tracks, queues, crossfades and the order of the state's notifications.
#include "engine/anim/SkeletonAnimationState.h"

#include <gtest/gtest.h>

#include <functional>

#include "SkeletonFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace pawlish {
namespace {

using Lines = std::vector<std::string>;
constexpr float EPS = 1e-3f;

class SkeletonAnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
    log.Listen(state);
  }
  float ArmRotation() {
    state.Apply(skeleton);
    return skeleton.FindBone("arm")->pose.rotation;
  }

  std::shared_ptr<const SkeletonData> data = test::ArmRig();
  Skeleton skeleton{data};
  AnimationState state{data};
  test::NotificationLog log;
};

// Blink: 1 s loop with events at 0 ("begin"), 0.5 ("blink") and 1 ("finish").
TEST_F(SkeletonAnimationStateTest, LoopedEntryCompletesEveryPassAndEndsWhenReplaced) {
  state.SetAnimation(0, "Blink", true);
  EXPECT_EQ(log.Take(), Lines({"start Blink"}));
  state.Update(0.5f);
  EXPECT_EQ(log.Take(), Lines({"event Blink begin", "event Blink blink"}));
  state.Update(0.5f);  // exactly at the loop end: the next pass's first key follows its complete
  EXPECT_EQ(log.Take(), Lines({"event Blink finish", "complete Blink", "event Blink begin"}));
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), Lines());
  state.Update(1.f);  // one long frame across a loop end
  EXPECT_EQ(log.Take(), Lines({"event Blink blink", "event Blink finish", "complete Blink", "event Blink begin"}));
  EXPECT_NEAR(state.GetCurrent(0)->AnimationTime(), 0.25f, EPS);

  state.SetAnimation(0, "Wave", false);
  EXPECT_EQ(log.Take(), Lines({"end Blink", "start Wave"}));
}

// Wave: 0.5 s with events at 0.25 ("wave") and at its very end ("done").
TEST_F(SkeletonAnimationStateTest, OnceEntryCompletesOnceAndHoldsItsLastPose) {
  TrackEntry* wave = state.SetAnimation(0, "Wave", false);
  log.Take();
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), Lines({"event Wave wave"}));
  EXPECT_FALSE(wave->Completed());
  state.Update(0.5f);
  EXPECT_EQ(log.Take(), Lines({"event Wave done", "complete Wave"}));
  state.Update(2.f);
  EXPECT_EQ(log.Take(), Lines());
  EXPECT_EQ(state.GetCurrent(0), wave);  // still current until replaced or cleared
  EXPECT_TRUE(wave->Completed());
  EXPECT_NEAR(ArmRotation(), 90.f, EPS);
}

TEST_F(SkeletonAnimationStateTest, QueuedEntryFollowsAOnceEntryCompleteBeforeEnd) {
  state.SetAnimation(0, "Wave", false);
  state.AddAnimation(0, "Blink", true, 0.f);
  EXPECT_EQ(log.Take(), Lines({"start Wave"}));  // queued entries raise nothing yet
  state.Update(0.75f);
  EXPECT_EQ(log.Take(), Lines({"event Wave wave", "event Wave done", "complete Wave", "end Wave", "start Blink",
                               "event Blink begin"}));
  ASSERT_EQ(state.GetCurrent(0)->Name(), "Blink");
  EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.25f, EPS);  // the time left over in that frame
}

struct QueueCase {
  const char* first;  // empty: nothing on the track
  bool firstLoops;
  float playedBeforeAdding;
  float delay;
  float expectedStart;  // seconds after the first animation started
};

TEST_F(SkeletonAnimationStateTest, AddAnimationStartsWhenItsDelaySays) {
  const QueueCase cases[] = {
      {"Blink", true, 0.2f, 0.f, 1.f},      // at the end of the loop in progress...
      {"Blink", true, 1.5f, 0.f, 2.f},      // ...also a later one
      {"Wave", false, 0.f, -0.25f, 0.25f},  // before the end
      {"Blink", true, 0.f, 0.3f, 0.3f},     // after the start of the entry before it
      {"", false, 0.f, 0.4f, 0.4f},         // on an empty track: from now
      {"", false, 0.f, 0.f, 0.f},           // at once
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then Linear with delay " + std::to_string(c.delay));
    state.ClearTracks();
    if (*c.first) state.SetAnimation(0, c.first, c.firstLoops);
    state.Update(c.playedBeforeAdding);
    TrackEntry* linear = state.AddAnimation(0, "Linear", false, c.delay);
    const float untilStart = c.expectedStart - c.playedBeforeAdding;
    if (untilStart > 0.f) {
      state.Update(untilStart - 0.1f);
      EXPECT_NE(state.GetCurrent(0), linear);
    }
    state.Update(0.1f + 0.2f);
    ASSERT_EQ(state.GetCurrent(0), linear);
    EXPECT_NEAR(linear->TrackTime(), untilStart > 0.f ? 0.2f : 0.3f, EPS);
  }
}

TEST_F(SkeletonAnimationStateTest, ClearTracksEndsCurrentEntriesAndFallsBackToSetup) {
  state.SetAnimation(0, "Linear", true);
  state.SetAnimation(1, "Lift", true);
  state.AddAnimation(0, "Wave", false, 0.f);
  state.Update(0.5f);
  EXPECT_NEAR(ArmRotation(), 75.f, EPS);
  log.Take();

  state.ClearTracks();
  EXPECT_EQ(log.Take(), Lines({"end Linear", "end Lift"}));  // the queued Wave never started
  state.Update(5.f);
  EXPECT_EQ(log.Take(), Lines());
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_NEAR(ArmRotation(), 30.f, EPS);
  EXPECT_NEAR(skeleton.FindBone("hand")->pose.rotation, 0.f, EPS);
}

TEST_F(SkeletonAnimationStateTest, EntryListenersComeFirstAndListenersMayPlayAnimations) {
  TrackEntry* wave = state.SetAnimation(0, "Wave", false);
  log.Take();
  TrackEntry* blink = nullptr;
  wave->onComplete += [&](TrackEntry& e) {
    log.lines.push_back("entry complete " + e.Name());
    blink = state.SetAnimation(0, "Blink", true);
    log.lines.push_back("set Blink");
  };
  state.Update(0.5f);
  // Raised in order after the listener returns, not from inside it.
  EXPECT_EQ(log.Take(), Lines({"event Wave wave", "event Wave done", "entry complete Wave", "set Blink",
                               "complete Wave", "end Wave", "start Blink"}));
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(state.GetCurrent(0), blink);
  state.Update(0.1f);
  EXPECT_EQ(log.Take(), Lines({"event Blink begin"}));
}

// The follow-up of a one-shot emotion, chained as the figures do: wait for the replaced entry's
// "end", then for the next "complete".
TEST_F(SkeletonAnimationStateTest, EmotionChainRunsItsFollowUpOnceWhenTheEmotionCompletes) {
  state.SetAnimation(0, "Blink", true);
  state.Update(0.4f);
  int followUps = 0;
  CallbackToken endToken = 0, completeToken = 0;
  std::function<void(TrackEntry&)> onEmotionEnd = [&](TrackEntry&) {
    state.onComplete -= completeToken;
    ++followUps;
    state.SetAnimation(0, "Blink", true);
  };
  endToken = state.onEnd += [&](TrackEntry&) {
    state.onEnd -= endToken;
    completeToken = state.onComplete += onEmotionEnd;
  };
  state.SetAnimation(0, "Wave", false);
  EXPECT_EQ(followUps, 0);  // the replaced loop's end is no completion
  state.Update(0.3f);
  EXPECT_EQ(followUps, 0);
  state.Update(0.3f);
  EXPECT_EQ(followUps, 1);
  state.Update(3.f);  // the looping follow-up completes again: no second run
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(state.GetCurrent(0)->Name(), "Blink");
}

TEST_F(SkeletonAnimationStateTest, CrossfadeBlendsFromTheReplacedPose) {
  state.SetAnimation(0, "Linear", false);
  state.Update(1.f);
  EXPECT_NEAR(ArmRotation(), 120.f, EPS);
  state.SetMix("Linear", "Wave", 0.5f);
  TrackEntry* wave = state.SetAnimation(0, "Wave", false);
  EXPECT_NEAR(wave->MixDuration(), 0.5f, EPS);
  EXPECT_NEAR(ArmRotation(), 120.f, EPS);  // nothing of Wave yet
  state.Update(0.25f);
  EXPECT_NEAR(ArmRotation(), (120.f + 60.f) / 2, EPS);  // half way from Linear's end to Wave at 0.25
  state.Update(0.25f);
  EXPECT_NEAR(ArmRotation(), 90.f, EPS);

  // Without a mix the new pose shows at once.
  state.SetAnimation(0, "Linear", false);
  EXPECT_NEAR(ArmRotation(), 30.f, EPS);
}

TEST_F(SkeletonAnimationStateTest, HigherTracksOverrideOnlyWhatTheyKey) {
  state.SetAnimation(0, "Linear", true);
  state.SetAnimation(1, "Lift", true);
  state.Update(0.5f);
  EXPECT_NEAR(ArmRotation(), 75.f, EPS);
  EXPECT_NEAR(skeleton.FindBone("hand")->pose.rotation, 40.f, EPS);
  state.SetAnimation(1, "Wave", false);
  state.Update(0.25f);
  EXPECT_NEAR(ArmRotation(), 60.f, EPS);  // Wave's arm over Linear's
}

TEST_F(SkeletonAnimationStateTest, UnknownAnimationOrTrackChangesNothing) {
  TrackEntry* blink = state.SetAnimation(0, "Blink", true);
  log.Take();
  EXPECT_EQ(state.SetAnimation(0, "Nope", false), nullptr);
  EXPECT_TRUE(Log::Contains("Skeleton arm: SetAnimation: no animation \"Nope\""));
  EXPECT_EQ(state.AddAnimation(0, "Nope", false, 0.f), nullptr);
  EXPECT_EQ(state.SetAnimation(-1, "Wave", false), nullptr);
  EXPECT_EQ(state.SetAnimation(AnimationState::MAX_TRACKS, "Wave", false), nullptr);
  EXPECT_TRUE(Log::Contains("on track 8, which does not exist"));
  EXPECT_EQ(state.GetCurrent(0), blink);
  EXPECT_EQ(log.Take(), Lines());
}

class SkeletonTimeScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { figure.SetSkeletonData(test::ArmRig()); }
  float ArmRotation() { return figure.GetSkeleton().FindBone("arm")->pose.rotation; }

  Scene scene;
  SkeletonAnimation& figure = scene.Root().AddChild("figure").AddComponent<SkeletonAnimation>();
};

TEST_F(SkeletonTimeScaleTest, FigureStepsByItsTimeScaleAndZeroFreezes) {
  test::NotificationLog log;
  log.Listen(figure.State());
  TrackEntry* linear = figure.State().SetAnimation(0, "Linear", true);
  figure.SetTimeScale(0.5f);
  scene.Update(0.5f);
  EXPECT_NEAR(linear->TrackTime(), 0.25f, EPS);
  EXPECT_NEAR(ArmRotation(), 52.5f, EPS);
  linear->SetTimeScale(2.f);  // the entry's own scale on top
  scene.Update(0.5f);
  EXPECT_NEAR(linear->TrackTime(), 0.75f, EPS);

  log.Take();
  figure.SetTimeScale(0.f);
  scene.Update(10.f);
  EXPECT_NEAR(linear->TrackTime(), 0.75f, EPS);
  EXPECT_EQ(log.Take(), Lines());

  // Frozen on the first pose of what is set while frozen, as a pet shown in the hands is.
  figure.State().ClearTracks();
  figure.State().SetAnimation(0, "Wave", false);
  scene.Update(1.f);
  EXPECT_EQ(log.Take(), Lines({"end Linear", "start Wave"}));
  EXPECT_NEAR(ArmRotation(), 30.f, EPS);
}

TEST_F(SkeletonTimeScaleTest, NewDataEndsThePlayingEntryAndKeepsFacingAndListeners) {
  int ends = 0;
  figure.State().onEnd += [&](TrackEntry&) { ++ends; };
  figure.State().SetAnimation(0, "Blink", true);
  figure.GetSkeleton().scaleX = -1.f;
  figure.SetSkeletonData(test::ArmRig());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(figure.State().GetCurrent(0), nullptr);
  EXPECT_EQ(figure.GetSkeleton().scaleX, -1.f);
  figure.State().SetAnimation(0, "Wave", false);
  figure.State().SetAnimation(0, "Blink", true);
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace pawlish
