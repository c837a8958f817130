#include "engine/anim/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pawlish {

TEST(Scheduler, FirstStepRunsInsideStartWithTheFrameDelta) {
  Scheduler s;
  s.SetFrameDelta(0.25f);
  std::vector<float> seen;
  RoutineHandle h = s.Start([&](float dt) {
    seen.push_back(dt);
    return seen.size() < 3;
  });
  ASSERT_NE(h, 0u);
  EXPECT_EQ(seen, std::vector<float>({0.25f}));
  EXPECT_TRUE(s.IsRunning(h));
  s.Step(0.5f);
  s.Step(0.125f);
  EXPECT_EQ(seen, std::vector<float>({0.25f, 0.5f, 0.125f}));
  EXPECT_FALSE(s.IsRunning(h));  // returned false on its third step
  s.Step(0.1f);
  EXPECT_EQ(seen.size(), 3u);

  // A routine done at its first step is never kept; an empty one gets no handle.
  RoutineHandle once = s.Start([](float) { return false; });
  EXPECT_NE(once, 0u);
  EXPECT_FALSE(s.IsRunning(once));
  EXPECT_EQ(s.Start(Routine{}), 0u);
  EXPECT_EQ(s.RunningCount(), 0u);
}

TEST(Scheduler, RoutineStartedDuringStepRunsAtStartThenFromTheNextFrame) {
  Scheduler s;
  std::string log;
  s.Start([&](float) {
    log += "A";
    if (log == "AA") {
      s.Start([&](float dt) {
        log += dt == 0.5f ? "b" : "?";
        return true;
      });
    }
    return true;
  });
  s.Step(0.5f);   // A, starts B whose first step sees this frame's delta
  s.Step(0.5f);   // A then B, in start order
  EXPECT_EQ(log, "AAbAb");
}

TEST(Scheduler, StopFromInsideAnotherRoutine) {
  Scheduler s;
  std::string log;
  RoutineHandle a = 0, c = 0;
  bool armed = false;
  a = s.Start([&](float) {
    log += "a";
    return true;
  });
  RoutineHandle b = s.Start([&](float) {
    log += "b";
    if (!armed) return true;
    armed = false;
    // Stops a later routine before its turn and an earlier one that already ran.
    EXPECT_TRUE(s.Stop(c));
    EXPECT_TRUE(s.Stop(a));
    EXPECT_FALSE(s.Stop(c));
    return true;
  });
  c = s.Start([&](float) {
    log += "c";
    return true;
  });
  log.clear();  // the start steps
  armed = true;
  s.Step(0.1f);
  EXPECT_EQ(log, "ab");  // c never stepped in the frame it was stopped
  s.Step(0.1f);
  EXPECT_EQ(log, "abb");
  EXPECT_FALSE(s.IsRunning(a));
  EXPECT_FALSE(s.IsRunning(c));
  EXPECT_TRUE(s.IsRunning(b));
  EXPECT_FALSE(s.Stop(0));
  EXPECT_FALSE(s.Stop(9999));  // never issued
}

TEST(Scheduler, StopSelfAndStopAllDuringStep) {
  Scheduler s;
  int selfSteps = 0, others = 0;
  RoutineHandle self = 0;
  self = s.Start([&](float) {
    if (++selfSteps == 2) s.Stop(self);
    return true;  // wanting more frames does not revive a stopped routine
  });
  s.Start([&](float) {
    ++others;
    return true;
  });
  s.Step(0.1f);
  s.Step(0.1f);
  EXPECT_EQ(selfSteps, 2);
  EXPECT_EQ(others, 3);

  bool stopAll = false;
  s.Start([&](float) {
    if (stopAll) s.StopAll();
    return true;
  });
  stopAll = true;
  s.Step(0.1f);
  EXPECT_EQ(others, 4);  // it stepped before the one that stopped everything
  s.Step(0.1f);
  EXPECT_EQ(others, 4);
  EXPECT_EQ(s.RunningCount(), 0u);
}

TEST(Scheduler, DelaysCountOnlyWhileNotPausedAndCallOnTheFollowingStep) {
  // Frame time 0.25 s, delay 0.5 s: counted 0.25 at Start, 0.5 at the first Step (reached),
  // called at the second Step.  Frames 1 and 2 are paused.
  struct Case {
    bool pausable;
    int callStep;
  };
  for (Case c : {Case{false, 2}, Case{true, 4}}) {
    Scheduler s;
    s.SetFrameDelta(0.25f);
    bool paused = false;
    int step = 0, calledAt = -1;
    std::function<bool()> isPaused;
    if (c.pausable) isPaused = [&] { return paused; };
    RoutineHandle h = s.Delay(0.5f, [&] { calledAt = step; }, isPaused);
    for (step = 1; step <= 6; ++step) {
      paused = step == 1 || step == 2;
      s.Step(0.25f);
    }
    EXPECT_EQ(calledAt, c.callStep) << "pausable " << c.pausable;
    EXPECT_FALSE(s.IsRunning(h));
  }
}

TEST(Scheduler, ZeroDelayCallsAtOnceAndStoppedDelayNeverCalls) {
  Scheduler s;
  int calls = 0;
  RoutineHandle zero = s.Delay(0.f, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.IsRunning(zero));

  RoutineHandle later = s.Delay(0.1f, [&] { ++calls; });
  EXPECT_TRUE(s.Stop(later));
  for (int i = 0; i < 10; ++i) s.Step(0.1f);
  EXPECT_EQ(calls, 1);

  // An action may start the next delay (a chain of timers), and a missing action is fine.
  s.Delay(0.f, [&] { s.Delay(0.f, [&] { ++calls; }); });
  EXPECT_EQ(calls, 2);
  RoutineHandle empty = s.Delay(0.f, {});
  EXPECT_FALSE(s.IsRunning(empty));
}

}  // namespace pawlish
