/*
 * Checks how a Sequence places tweens, gaps and callbacks on one timeline and plays it forward,
 * backward and repeatedly. Tweens made by the Linear helper are handed to a sequence, which from
 * then on drives them as the manager steps. Times are multiples of the 0.25 s step, so ends and
 * callbacks fall exactly on a step and floats can be compared for equality.
 */
#include "engine/anim/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
  void Run(float seconds, float dt = 0.25f) {
    for (float t = 0.f; t < seconds; t += dt) tweens.Step(dt);
  }
  // The tween reads and writes the float through references, so the variable must live as long as
  // the tween is stepped.
  Tween Linear(float& value, float to, float duration) {
    return tweens.Float([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
  }

  TweenManager tweens;
};

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndCompleteOnce) {
  // a: 0→10 over [0,1]; gap; b: 0→4 over [1.5,2.5]; callback at 2.5.
  float a = 0.f, b = 0.f;
  int callbacks = 0, completes = 0;
  Sequence s = tweens.MakeSequence()
                   .Append(Linear(a, 10.f, 1.f))
                   .AppendInterval(0.5f)
                   .Append(Linear(b, 4.f, 1.f))
                   .AppendCallback([&] { ++callbacks; })
                   .SetLoops(2, LoopType::Yoyo)
                   .OnComplete([&] { ++completes; });
  EXPECT_EQ(s.Duration(), 2.5f);
  struct Sample {
    float time, a, b;
  };
  float now = 0.f;
  // After 2.5 s the timeline runs backward, so 3 s reads it at 2 s, where b is half way, and 4.5 s
  // reads it at 0.5 s, where a is. Each sample runs only the time since the one before.
  for (Sample p : {Sample{0.5f, 5, 0}, Sample{2.f, 10, 2}, Sample{2.5f, 10, 4}, Sample{3.f, 10, 2},
                   Sample{4.5f, 5, 0}, Sample{5.f, 0, 0}}) {
    Run(p.time - now);
    now = p.time;
    EXPECT_EQ(a, p.a) << "at " << p.time;
    EXPECT_EQ(b, p.b) << "at " << p.time;
  }
  EXPECT_EQ(callbacks, 1);  // forward only
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
  Run(1.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRepeatCallbacks) {
  float a = 0.f, b = 0.f;
  std::string log;
  tweens.MakeSequence()
      .AppendCallback([&] { log += "s"; })
      .Append(Linear(a, 4.f, 0.5f))
      .Append(Linear(b, 8.f, 0.5f))
      .AppendCallback([&] { log += "e"; })
      .SetLoops(2)
      .OnComplete([&] { log += "C"; });
  // Exactly at the loop end the values still hold their ends; the rewind shows with the next step.
  Run(1.f);
  EXPECT_EQ(a, 4.f);
  EXPECT_EQ(b, 8.f);
  Run(0.25f);  // second loop: everything back at its start, a under way again
  EXPECT_EQ(a, 2.f);
  EXPECT_EQ(b, 0.f);
  Run(0.75f);
  EXPECT_EQ(log, "seseC");
}

TEST_F(SequenceTest, TweensOnOnePropertyChainFromWhereThePreviousOneEnded) {
  // Grow to 1.1 and settle back to 1, as a pop.
  float scale = 1.f;
  // The second tween takes its start value when its turn comes. Had it been read while building,
  // it would run from 1 to 1 and the 1.25 below could not appear.
  tweens.MakeSequence().Append(Linear(scale, 1.5f, 0.5f)).Append(Linear(scale, 1.f, 1.f));
  Run(0.5f);
  EXPECT_EQ(scale, 1.5f);
  Run(0.5f);
  EXPECT_EQ(scale, 1.25f);
  Run(0.5f);
  EXPECT_EQ(scale, 1.f);
}

TEST_F(SequenceTest, JoinInsertDelaysAndChildCallbacks) {
  float a = 0.f, b = 0.f, c = 0.f;
  std::vector<std::string> events;
  // Join starts b together with a, and its own delay moves it to 0.5 to 1 s. Insert takes an
  // absolute time, so c fills 2 to 3 s, nothing moves between 1 and 2 s, and the length is 3 s.
  Sequence s = tweens.MakeSequence()
                   .Append(Linear(a, 1.f, 1.f).OnStart([&] { events.push_back("a start"); }))
                   .Join(Linear(b, 1.f, 0.5f).SetDelay(0.5f).OnComplete([&] { events.push_back("b done"); }))
                   .Insert(2.f, Linear(c, 2.f, 1.f));
  EXPECT_EQ(s.Duration(), 3.f);
  Run(0.5f);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.f);  // still in its own delay
  Run(0.5f);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(events, std::vector<std::string>({"a start", "b done"}));
  Run(1.5f);
  EXPECT_EQ(c, 1.f);
  Run(0.5f);
  EXPECT_EQ(c, 2.f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillCompleteJumpsToTheEndAndPlainKillFreezes) {
  for (bool complete : {false, true}) {
    float a = 0.f;
    int calls = 0, completes = 0;
    Sequence s = tweens.MakeSequence()
                     .Append(Linear(a, 8.f, 1.f))
                     .AppendCallback([&] { ++calls; })
                     .SetLoops(2, LoopType::Yoyo)
                     .OnComplete([&] { ++completes; });
    Run(0.5f);
    // Completing passes over the remaining loops at once and still makes the calls due on the way:
    // the callback once and OnComplete once. A plain kill makes neither and leaves a at 4.
    s.Kill(complete);
    EXPECT_EQ(a, complete ? 0.f : 4.f);  // two yoyo loops end where they began
    EXPECT_EQ(calls, complete ? 1 : 0);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(SequenceTest, OnlyFreshTweensGoIn) {
  float a = 0.f, b = 0.f;
  Tween running = Linear(a, 1.f, 1.f);
  Run(0.25f);
  // A tween already under way is refused, so the sequence stays empty and the manager goes on
  // playing the tween.
  Sequence s = tweens.MakeSequence().Append(running);
  EXPECT_TRUE(Log::Contains("has not started"));
  EXPECT_EQ(s.Duration(), 0.f);
  Run(0.75f);
  EXPECT_EQ(a, 1.f);  // kept playing on its own

  Log::Clear();
  Tween endless = Linear(b, 1.f, 0.5f).SetLoops(-1);
  // An endless tween would give the timeline no end, so it is taken in with a warning and counts
  // as a single pass of 0.5 s.
  Sequence t = tweens.MakeSequence().Append(endless);
  EXPECT_TRUE(Log::Contains("endless"));
  EXPECT_EQ(t.Duration(), 0.5f);
  Run(0.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(endless.IsActive());
}

}  // namespace
}  // namespace pawlish
