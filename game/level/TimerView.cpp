/*
 * Shows the progress of a timed run as a partly filled image. StartTimer creates a TimerController
 * that reports the time back to UpdateView, which makes the view visible and sets the fill.
 */
#include "game/level/TimerView.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace pawlish {

CanvasGroup& TimerView::Group() {
  if (!group_) {
    CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    group_ = group ? group : &GetNode().AddComponent<CanvasGroup>();
  }
  return *group_;
}

void TimerView::Display(bool value) { Group().alpha = value ? 1.0f : 0.0f; }

bool TimerView::Shown() const {
  // A const method cannot add the group as Group() does, so a node without one counts as shown.
  const CanvasGroup* group = group_ ? group_.Get() : GetNode().GetComponent<CanvasGroup>();
  return !group || group->alpha > 0.0f;
}

void TimerView::StartTimer(float duration, TimerDirection direction, std::function<void()> after, float fillAmount) {
  Display(true);
  // Both are set before the run starts, since UpdateView reads them.
  direction_ = direction;
  maxTime_ = duration;
  // The old controller dies here, stopping its run without callbacks.
  timerController_ = std::make_unique<TimerController>([this](float t) { UpdateView(t); }, [this] { Display(false); });
  timerController_->StartTimer(duration, std::move(after), fillAmount);
}

void TimerView::UpdateView(float currentTime) {
  Display(true);
  if (!timerBody || maxTime_ <= 0.0f) return;
  // With currentTime 3 and maxTime_ 12, elapsed is 0.25: an increasing timer fills to 0.25, a
  // decreasing one to 0.75.
  const float elapsed = std::clamp(currentTime / maxTime_, 0.0f, 1.0f);
  timerBody->fillAmount = direction_ == TimerDirection::INCREASING ? elapsed : 1.0f - elapsed;
}

void TimerView::SetTimerSprite(std::string sprite) {
  if (timerBody) timerBody->picture = std::move(sprite);
}

void TimerView::StopTimer() {
  if (timerController_) timerController_->StopTimer();
}

// Not clamped, unlike the fill in UpdateView; 0 before the first run or when the duration is not
// positive.
float TimerView::CurrentFillAmount() const {
  return timerController_ && maxTime_ > 0.0f ? timerController_->CurrentTime() / maxTime_ : 0.0f;
}

}  // namespace pawlish
