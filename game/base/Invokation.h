#pragma once
#include <functional>

#include "engine/anim/Scheduler.h"

namespace pawlish {

// Delayed calls and routines of the level, all on the current Game's scheduler.  A delay counts
// while its time is below the limit and calls on the step after, so a delay of 0 calls at once
// and one that completes in a frame calls at the next frame's step.
class Invokation {
 public:
  // Pausable calls stand still while the Game is paused; the others count on.
  static RoutineHandle InvokeAfter(float time, std::function<void()> action, bool pausableAction);
  // The routines behind InvokeAfter, for callers that start them themselves.
  static Routine DelayedInvokation(float time, std::function<void()> after);
  static Routine PausableTimer(float time, std::function<void()> after);

  static RoutineHandle StartRoutine(Routine routine);
  // A stopped delayed call never calls its action.  Stopping 0 or a finished routine does nothing.
  static void StopRoutine(RoutineHandle handle);
};

}  // namespace pawlish
