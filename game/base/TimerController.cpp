/*
 * Runs a countdown as a scheduler routine whose step co-owns the Run state. Each start retires the
 * previous routine and gives the new step the current generation; a step whose number no longer
 * matches quits without touching the Run.
 */
#include "game/base/TimerController.h"

#include "game/base/Game.h"
#include "game/base/Invokation.h"

namespace pawlish {

TimerController::TimerController(std::function<void(float)> onUpdate, std::function<void()> onEnd) {
  if (onUpdate) onTimerUpdate.Subscribe(std::move(onUpdate));
  if (onEnd) onTimerEnd.Subscribe(std::move(onEnd));
}

TimerController::~TimerController() { Retire(); }

void TimerController::Retire() {
  // During a run's first step routine is still 0, so StopRoutine does nothing and this bump alone
  // ends the run.
  ++run_->generation;
  Invokation::StopRoutine(run_->routine);
  run_->routine = 0;
}

void TimerController::StartTimer(float duration, std::function<void()> after, float fillAmount) {
  Retire();
  std::shared_ptr<Run> run = run_;
  run->maxTime = duration;
  run->currentTime = duration * fillAmount;
  const unsigned generation = run->generation;
  const RoutineHandle handle = Invokation::StartRoutine([run, generation, after = std::move(after)](float dt) {
    if (run->generation != generation) return false;
    // Tested before dt is added, so the step that reaches maxTime still raises an update and the
    // end comes one step later.
    if (run->currentTime < run->maxTime) {
      if (!Game::CurrentPaused()) {
        run->currentTime += dt;
        run->onTimerUpdate.Invoke(run->currentTime);
      }
      return true;
    }
    // Closed before the callbacks, so a run started by a handler keeps its own generation and
    // handle.
    ++run->generation;
    run->routine = 0;
    run->onTimerEnd.Invoke();
    if (after) after();
    return false;
  });
  // The first step may already have ended, stopped or restarted this run.
  if (run->generation == generation) run->routine = handle;
}

void TimerController::StopTimer() {
  Retire();
  run_->onTimerEnd.Invoke();
}

}  // namespace pawlish
