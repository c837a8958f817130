#pragma once
#include "engine/anim/Scheduler.h"
#include "game/floor/InteractableView.h"

namespace pawlish {

// A bath's or grooming table's visual: knows whether the service time is still running, which
// its looping effects ask before playing their next round.
class ServiceView : public InteractableView {
 public:
  void OnDestroy() override;

  bool working = false;  // the service time has not run out yet

 protected:
  // Working from now until `duration` seconds of unpaused time have passed.
  void StartWorking(float duration);

 private:
  RoutineHandle workingTimer_ = 0;
};

}  // namespace pawlish
