/*
 * Checks delayed calls and how pausing affects them. A zero delay calls back inside InvokeAfter
 * itself; a longer one counts frame time and calls on the step after the count is full. Pausable
 * calls stop counting during a pause, and others carry on.
 */
#include "game/base/Invokation.h"

#include <vector>

#include "game/level/FrameFixture.h"

namespace pawlish {
namespace {

using InvokationTest = FrameFixture;

TEST_F(InvokationTest, PauseIsRaisedOnEveryWrite) {
  std::vector<bool> seen;
  Game::Current().onPauseChanged.Subscribe([&](bool v) { seen.push_back(v); });
  GameManager::SetPause(true);
  GameManager::SetPause(true);
  GameManager::SetPause(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(GameManager::Pause());
}

TEST_F(InvokationTest, ZeroDelayCallsAtOnceEvenWhilePaused) {
  for (bool pausable : {false, true}) {
    for (bool paused : {false, true}) {
      GameManager::SetPause(paused);
      int calls = 0;
      Invokation::InvokeAfter(0.0f, [&] { ++calls; }, pausable);
      EXPECT_EQ(calls, 1) << "pausable " << pausable << " paused " << paused;
    }
  }
}

TEST_F(InvokationTest, DelayCompletingInAFrameCallsAtTheNextFramesStep) {
  for (bool pausable : {false, true}) {
    // The new game becomes the current one, so the call is scheduled on it and moved by its ticks.
    // The count is full after the second tick, and the third makes the call.
    Game fresh;  // frame time 0 until the first tick, so the first step counts nothing
    int calls = 0;
    Invokation::InvokeAfter(2 * DT, [&] { ++calls; }, pausable);
    fresh.Tick(DT);
    fresh.Tick(DT);  // the count reaches the delay here
    EXPECT_EQ(calls, 0) << "pausable " << pausable;
    fresh.Tick(DT);
    EXPECT_EQ(calls, 1) << "pausable " << pausable;
    fresh.Tick(DT);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(InvokationTest, PauseHoldsPausableCallsOnlyAndStoppedCallsNeverRun) {
  int plain = 0, pausable = 0, stopped = 0;
  Invokation::InvokeAfter(4 * DT, [&] { ++plain; }, false);
  Invokation::InvokeAfter(4 * DT, [&] { ++pausable; }, true);
  const RoutineHandle handle = Invokation::InvokeAfter(DT, [&] { ++stopped; }, false);
  Invokation::StopRoutine(handle);
  Invokation::StopRoutine(handle);  // twice, and the empty handle, are harmless
  Invokation::StopRoutine(0);

  GameManager::SetPause(true);
  Frames(20);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(pausable, 0);
  GameManager::SetPause(false);
  // The pause added nothing to the count, so the whole delay is still to run: four frames fill it
  // and the fifth makes the call.
  Frames(4);
  EXPECT_EQ(pausable, 0);
  Frames(1);
  EXPECT_EQ(pausable, 1);
  EXPECT_EQ(stopped, 0);
}

}  // namespace
}  // namespace pawlish
