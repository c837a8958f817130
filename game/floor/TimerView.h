#pragma once
#include <functional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "game/base/TimedProcess.h"
#include "game/core/Enums.h"

namespace pawlish {

// Radial timer of a station or visitor: shows a TimedProcess, which keeps the time.  Shown and
// hidden through the CanvasGroup on its node (added if missing); the fill of `timerBody` follows
// the run, growing for INCREASING and shrinking for DECREASING.  A view whose run ended keeps its
// last fill until the next start.
class TimerView : public Component {
 public:
  Ref<Image> timerBody;

  // Follows `process` from now on: shown at each start and update, hidden at each end.
  void Show(TimedProcess& process, TimerDirection direction);

  void Display(bool value);
  // Runs the process it shows, or one on its own node if it shows none yet.  Replaces any
  // previous run (silently: its `after` never comes).  `fillAmount` is the part already elapsed.
  void StartTimer(float duration, TimerDirection direction, std::function<void()> after = {},
                  float fillAmount = 0.0f);
  void UpdateView(float currentTime);
  void SetTimerSprite(std::string sprite);
  // Hides the view; `after` is not called.  Nothing happens before the first run.
  void StopTimer();

  float CurrentTime() const { return process_ ? process_->CurrentTime() : 0.0f; }
  // The elapsed part of the run, whatever the direction.
  float CurrentFillAmount() const { return process_ ? process_->CurrentFillAmount() : 0.0f; }

  float MaxTime() const { return process_ ? process_->MaxTime() : 0.0f; }
  TimerDirection Direction() const { return direction_; }
  bool Shown() const;
  bool Running() const { return process_ && process_->Running(); }


 private:
  CanvasGroup& Group();

  Ref<TimedProcess> process_;
  Subscription startSub_, updateSub_, endSub_;
  Ref<CanvasGroup> group_;
  TimerDirection direction_ = TimerDirection::INCREASING;
};

}  // namespace pawlish
