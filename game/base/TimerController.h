#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"

namespace pawlish {

// A pausable countdown run as a routine on the game's scheduler: every unpaused frame adds the
// frame time and raises onTimerUpdate(elapsed); once the elapsed time reaches the length it raises
// onTimerEnd and calls `after`.
class TimerController {
 public:
  TimerController(std::function<void(float)> onTimerUpdate, std::function<void()> onTimerEnd);
  // Stops a running run silently: its owner is going away, so nothing may be called back.
  ~TimerController();
  TimerController(const TimerController&) = delete;
  TimerController& operator=(const TimerController&) = delete;

  // `fillAmount` is the part already elapsed (0 for a fresh run).  The first step runs at once,
  // so a run that is already complete ends inside this call.  A run still going is stopped
  // silently first.
  void StartTimer(float duration, std::function<void()> after = {}, float fillAmount = 0.0f);
  // Stops the run and raises onTimerEnd; `after` is not called.
  void StopTimer();

  float CurrentTime() const { return run_->currentTime; }
  float MaxTime() const { return run_->maxTime; }
  bool Running() const { return run_->routine != 0; }

 private:
  // Shared with the routine, so handlers may restart, stop or destroy the controller from inside
  // a step (a visitor's next patience level starts from the previous level's `after`).
  struct Run {
    float maxTime = 0.0f;
    float currentTime = 0.0f;
    RoutineHandle routine = 0;
    unsigned generation = 0;  // bumped by every start, stop and end; older routines retire
    Callback<float> onTimerUpdate;
    Callback<> onTimerEnd;
  };
  void Retire();

  std::shared_ptr<Run> run_ = std::make_shared<Run>();

 public:
  Callback<float>& onTimerUpdate = run_->onTimerUpdate;
  Callback<>& onTimerEnd = run_->onTimerEnd;
};

}  // namespace pawlish
