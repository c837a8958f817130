#pragma once
#include <functional>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "game/base/TimerController.h"

namespace pawlish {

class Node;

// The clock of one timed thing - a station's service, a visitor's patience - on the node of its
// owner.  The owner starts and stops runs; a timer view only shows them, and the run keeps time
// the same whether a view is shown or not.
class TimedProcess : public Component {
 public:
  // The process on `node`, added if it has none.
  static TimedProcess& Of(Node& node);

  // Replaces a run still going, silently: its `after` never comes.  `fillAmount` is the part
  // already elapsed.  The first step runs at once, so a run already complete ends in here.
  void StartTimer(float duration, std::function<void()> after = {}, float fillAmount = 0.0f);
  // Ends the run without `after` and raises onTimerEnd; nothing happens before the first run.
  void StopTimer();

  float CurrentTime() const { return controller_ ? controller_->CurrentTime() : 0.0f; }
  float MaxTime() const { return controller_ ? controller_->MaxTime() : 0.0f; }
  // The elapsed part of the run.
  float CurrentFillAmount() const;
  bool Running() const { return controller_ && controller_->Running(); }

  // A dying owner's run ends without calling anyone back.
  void OnDestroy() override { controller_.reset(); }

  Callback<> onTimerStart;        // before the first step of every run
  Callback<float> onTimerUpdate;  // elapsed seconds, every counted frame
  Callback<> onTimerEnd;          // the run ended or was stopped

 private:
  std::unique_ptr<TimerController> controller_;  // none before the first run
};

}  // namespace pawlish
