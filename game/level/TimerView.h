#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/scene/Image.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/level/TimerController.h"

namespace pawlish {

// Radial timer of a station or visitor.  Shown and hidden through the CanvasGroup on its node
// (added if missing); the fill of `timerBody` follows the run, growing for INCREASING and
// shrinking for DECREASING.  A view whose run ended keeps its last fill until the next start.
class TimerView : public Component {
 public:
  Ref<Image> timerBody;

  void Display(bool value);
  // Replaces any previous run (silently: its `after` never comes).  `fillAmount` is the part
  // already elapsed.
  void StartTimer(float duration, TimerDirection direction, std::function<void()> after = {},
                  float fillAmount = 0.0f);
  void UpdateView(float currentTime);
  void SetTimerSprite(std::string sprite);
  // Hides the view; `after` is not called.  Nothing happens before the first run.
  void StopTimer();

  float CurrentTime() const { return timerController_ ? timerController_->CurrentTime() : 0.0f; }
  // The elapsed part of the run, whatever the direction.
  float CurrentFillAmount() const;

  float MaxTime() const { return maxTime_; }
  TimerDirection Direction() const { return direction_; }
  bool Shown() const;
  bool Running() const { return timerController_ && timerController_->Running(); }

  void OnDestroy() override { timerController_.reset(); }

 private:
  CanvasGroup& Group();

  std::unique_ptr<TimerController> timerController_;
  Ref<CanvasGroup> group_;
  float maxTime_ = 0.0f;
  TimerDirection direction_ = TimerDirection::INCREASING;
};

}  // namespace pawlish
