#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Base of the animated visuals of the timed stations.  It follows the game's pause while it
// lives: subscribed on its first activation, unsubscribed when destroyed, so a view never
// listens twice and never after it is gone.
class InteractableView : public Component {
 public:
  // Plays the process for that many seconds.
  virtual void StartService(float duration) = 0;
  // Plays the end of the process.
  virtual void Finish() = 0;
  // Back to idle at once.
  virtual void RestoreState() = 0;
  // Freezes (true) or resumes the visual.
  virtual void OnPauseChange(bool value) = 0;

  void OnEnable() override;

 private:
  Subscription pauseSub_;
};

}  // namespace pawlish
