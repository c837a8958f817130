/*
 * Runs delayed actions as routines on the current Game's scheduler. Starting one needs a current
 * Game; stopping one does not.
 */
#include "game/base/Invokation.h"

#include "game/base/Game.h"

namespace pawlish {

// Keep the returned handle to cancel the action through StopRoutine.
RoutineHandle Invokation::InvokeAfter(float time, std::function<void()> action, bool pausableAction) {
  return StartRoutine(pausableAction ? PausableTimer(time, std::move(action)) : DelayedInvokation(time, std::move(action)));
}

Routine Invokation::DelayedInvokation(float time, std::function<void()> after) { return MakeDelay(time, std::move(after)); }

// The pause is asked for through CurrentPaused, which gives false instead of failing when no Game
// is current.
Routine Invokation::PausableTimer(float time, std::function<void()> after) {
  return MakeDelay(time, std::move(after), [] { return Game::CurrentPaused(); });
}

RoutineHandle Invokation::StartRoutine(Routine routine) { return Game::Current().GetScheduler().Start(std::move(routine)); }

void Invokation::StopRoutine(RoutineHandle handle) {
  // Owners stop their routines when destroyed, which may be after the game has ended.
  if (handle != 0 && Game::HasCurrent()) Game::Current().GetScheduler().Stop(handle);
}

}  // namespace pawlish
