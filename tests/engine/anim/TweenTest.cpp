/*
 * Steps a tween manager by hand and compares tweened floats, callback counts and handle states
 * after exact amounts of time. GoogleTest builds a new fixture for each test, so a manager and its
 * tweens are not shared between tests. The tweens read and write local floats of the test body
 * through references, and they move just when a test calls Step, directly or through Run. The
 * curve formulas are checked apart from this, without a manager.
 */
#include "engine/anim/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::Clear();
  }
  // Quarter-second frames keep every sum exact in float.
  void Run(float seconds, float dt = 0.25f) {
    // The step count rounds up: Run(0.5f) makes two steps of 0.25, but Run(0.6f) would make three
    // and advance 0.75. Keep durations at multiples of dt if a test compares exact values.
    for (float t = 0.f; t < seconds; t += dt) tweens.Step(dt);
  }
  // Both lambdas hold the float by reference, so it must outlive the last step or completing kill
  // that touches this tween.
  Tween FloatTo(float& value, float to, float duration) {
    return tweens.Float([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
  }

  TweenManager tweens;
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                 Ease::OutBack, Ease::InBack, Ease::OutElastic, Ease::OutBounce}) {
    EXPECT_NEAR(EaseValue(e, 0.f), 0.f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1.f), 1.f, 1e-5f) << static_cast<int>(e);
  }
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Worked by hand: 0.5 squared is 0.25, its mirror 1 - 0.25 is 0.75, the first half of InOutQuad
  // is 2 * 0.25 * 0.25 = 0.125, and OutCubic gives 1 - 0.125 = 0.875. OutBounce first touches 1 at
  // t = 1 / 2.75, where its opening parabola 7.5625 * t * t ends.
  for (Case c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                 Case{Ease::OutCubic, 0.5f, 0.875f}, Case{Ease::InOutSine, 0.5f, 0.5f},
                 Case{Ease::OutBounce, 1.f / 2.75f, 1.f}})
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);  // overshoots, which tweens must not clamp away
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
}

TEST_F(TweenTest, LoopsRestartAndYoyoAtChosenTimes) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> expected;  // value after each half second
  };
  // A loop is one pass in one direction, so two yoyo loops go out and back to 0 while three end at
  // 10. At a pass boundary the end value is what shows: Restart reads 10 after one second, not 0.
  for (const Case& c : {Case{2, LoopType::Yoyo, {5, 10, 5, 0}}, Case{2, LoopType::Restart, {5, 10, 5, 10}},
                        Case{3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}}}) {
    float v = 0.f;
    int completes = 0;
    Tween t = FloatTo(v, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Run(0.5f);
      seen.push_back(v);
    }
    EXPECT_EQ(seen, c.expected) << c.loops;
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // Another second of stepping after the end would expose a tween that completes twice.
    Run(1.f);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
  float v = 0.f;
  int starts = 0;
  // The start value is read when the delay runs out, not here: 0.25 s into the wait v becomes 6,
  // so the tween covers 6 to 10 and half of its second gives 6 + 4 * 0.5 = 8.
  FloatTo(v, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Run(0.25f);
  v = 6.f;  // changed while the tween still waits
  Run(0.25f);
  EXPECT_EQ(starts, 1);
  // This step uses up the delay exactly, so the tween has started but has no time left over to
  // move.
  EXPECT_EQ(v, 6.f);
  Run(0.5f);
  EXPECT_EQ(v, 8.f);
  Run(1.f);
  EXPECT_EQ(v, 10.f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilledWithComplete) {
  float v = 0.f;
  int completes = 0;
  Tween t = FloatTo(v, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // 40000 steps of 0.25 s make 10000 s, or 20000 passes of 0.5 s. With two steps to a pass the
  // value can be just 0, 0.5 or 1, and any drift in the loop time would show as something in
  // between.
  for (int i = 0; i < 40000; ++i) tweens.Step(0.25f);  // hours of play: the loop clock must not drift
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(v == 0.f || v == 0.5f || v == 1.f) << v;
  // An endless tween has no last loop, so completing it goes to the target value 1, wherever the
  // yoyo stood, and raises OnComplete once.
  t.Kill(true);
  EXPECT_EQ(v, 1.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseTimeScaleAndRealTime) {
  float scaled = 0.f, real = 0.f;
  Tween a = FloatTo(scaled, 4.f, 4.f).SetEase(Ease::Linear);
  FloatTo(real, 4.f, 4.f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // The second argument scales time: 0.5 s at scale 2 is one second for the first tween, which
  // moves one unit a second, and still 0.5 s for the one ignoring the scale.
  tweens.Step(0.5f, 2.f);
  EXPECT_EQ(scaled, 1.f);
  EXPECT_EQ(real, 0.5f);
  a.Pause();
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(a.IsPlaying());
  tweens.Step(0.5f, 2.f);
  EXPECT_EQ(scaled, 1.f);
  a.Play();
  tweens.Step(0.5f, 0.f);  // time scale 0 freezes game-time tweens only
  EXPECT_EQ(scaled, 1.f);
  EXPECT_EQ(real, 1.5f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutComplete) {
  int key = 0, other = 0;
  for (bool complete : {false, true}) {
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
    int completes = 0;
    FloatTo(a, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&key).OnComplete([&] { ++completes; });
    FloatTo(b, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&other);
    // A tween on the target inside a sequence stops too; the rest of the sequence plays on.
    Tween inner = FloatTo(c, 10.f, 1.f).SetEase(Ease::Linear).SetTarget(&key);
    tweens.MakeSequence().Append(inner).Append(FloatTo(d, 10.f, 1.f).SetEase(Ease::Linear));
    Run(0.5f);
    // Two are counted, the free tween and the one inside the sequence. The completion count stays
    // at one at most, since just the free tween has a callback.
    EXPECT_EQ(tweens.KillByTarget(&key, complete), 2);
    EXPECT_EQ(a, complete ? 10.f : 5.f);
    EXPECT_EQ(c, complete ? 10.f : 5.f);
    EXPECT_EQ(completes, complete ? 1 : 0);
    // The sequence has 1.5 s left at most, so two seconds finish it whether or not the stopped
    // part still takes up its time.
    Run(2.f);
    EXPECT_EQ(a, complete ? 10.f : 5.f);
    EXPECT_EQ(c, complete ? 10.f : 5.f);
    EXPECT_EQ(b, 10.f);
    EXPECT_EQ(d, 10.f);
    EXPECT_EQ(completes, complete ? 1 : 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
  EXPECT_EQ(tweens.KillByTarget(nullptr), 0);  // untargeted tweens are not one group
}

TEST_F(TweenTest, StaleHandlesDoNotReachTheTweenThatReusedTheSlot) {
  float a = 0.f, b = 0.f;
  Tween old = FloatTo(a, 1.f, 0.25f);
  Run(0.25f);
  ASSERT_FALSE(old.IsActive());
  Tween next = FloatTo(b, 1.f, 1.f).SetEase(Ease::Linear);
  old.Kill();
  // If the old handle still reached the slot, the delay would keep b from arriving within the
  // second below, and the callback would fail the test.
  old.SetDelay(5.f).OnComplete([] { FAIL(); });
  Run(1.f);
  EXPECT_EQ(b, 1.f);

  Tween outlived;
  {
    TweenManager gone;
    // The manager is destroyed while this tween is unfinished, so the handle has to notice that
    // its manager is gone before using it.
    outlived = gone.Float([] { return 0.f; }, [](float) {}, 1.f, 1.f);
  }
  EXPECT_FALSE(outlived.IsActive());
  outlived.Kill(true);
  // A default handle belongs to no tween; setters on it do nothing and still return a handle, so
  // chains keep working.
  Tween empty;
  EXPECT_FALSE(empty.SetEase(Ease::InQuad).IsActive());
}

TEST_F(TweenTest, CallbacksMayKillCreateAndClearDuringAStep) {
  float a = 0.f, b = 0.f, c = 0.f;
  Tween self;
  // The handle is captured by reference because it gets its value after the chain returns; no
  // callback runs before the first Step, so it is set by then.
  self = FloatTo(a, 1.f, 1.f).OnUpdate([&] { self.Kill(); });
  Tween spawned;
  FloatTo(b, 1.f, 0.25f).OnComplete([&] { spawned = FloatTo(c, 1.f, 0.25f).SetEase(Ease::Linear); });
  tweens.Step(0.25f);
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(spawned.IsActive());
  EXPECT_EQ(c, 0.f);  // made during the step: first stepped on the next one
  tweens.Step(0.25f);
  EXPECT_EQ(c, 1.f);

  FloatTo(a, 2.f, 0.25f).OnComplete([&] { tweens.KillAll(); });
  // One second long, so after a single quarter-second step it can be inactive just because KillAll
  // reached it.
  Tween victim = FloatTo(b, 2.f, 1.f);
  tweens.Step(0.25f);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletingFromInsideItsOwnCallbacksHappensOnce) {
  float a = 0.f, b = 0.f;
  int completes = 0;
  Tween self;
  // Killing with completion inside OnUpdate must not complete the tween again when control returns
  // to the step that raised the update.
  self = FloatTo(a, 1.f, 1.f).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completes; });
  Sequence seq;
  // The callback fires at 0.5 s with the second half still unplayed. Completing from there has to
  // carry b on to 2 and raise the sequence's OnComplete once, so the total of two is one per
  // handle.
  seq = tweens.MakeSequence()
            .Append(FloatTo(b, 1.f, 0.5f))
            .AppendCallback([&] { seq.Kill(true); })
            .Append(FloatTo(b, 2.f, 0.5f))
            .OnComplete([&] { ++completes; });
  Run(0.5f);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 2.f);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, GrowsPastTheReservedCapacity) {
  constexpr int N = static_cast<int>(TweenManager::TWEEN_CAPACITY) + 500;
  constexpr int S = static_cast<int>(TweenManager::SEQUENCE_CAPACITY) + 5;
  // Sized up front and not resized later, because the tweens hold references to its elements and a
  // reallocation would leave them dangling.
  std::vector<float> values(N, 0.f);
  std::vector<Tween> handles;
  int completes = 0;
  for (int i = 0; i < N; ++i)
    handles.push_back(FloatTo(values[i], static_cast<float>(i), 0.5f).OnComplete([&] { ++completes; }));
  std::vector<float> seqValues(S, 0.f);
  for (int i = 0; i < S; ++i) tweens.MakeSequence().Append(FloatTo(seqValues[i], 1.f, 0.5f)).OnComplete([&] { ++completes; });
  // A sequence counts as active itself, next to the tween inside it, hence 2 * S.
  EXPECT_EQ(tweens.ActiveCount(), static_cast<size_t>(N + 2 * S));
  Run(0.5f);
  EXPECT_EQ(completes, N + S);
  for (int i = 0; i < N; ++i) ASSERT_EQ(values[i], static_cast<float>(i));
  for (float v : seqValues) EXPECT_EQ(v, 1.f);
  for (const Tween& t : handles) ASSERT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace pawlish
