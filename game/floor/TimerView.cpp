/*
 * Mirrors a TimedProcess into a radial fill and a group alpha. Show subscribes to the process,
 * whose start, update and end signals then drive the view; StartTimer subscribes before it starts
 * the run, so the view is already listening.
 */
#include "game/floor/TimerView.h"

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
  // Being const, this looks the group up without adding one; a node with no group counts as shown.
  const CanvasGroup* group = group_ ? group_.Get() : GetNode().GetComponent<CanvasGroup>();
  return !group || group->alpha > 0.0f;
}

void TimerView::Show(TimedProcess& process, TimerDirection direction) {
  direction_ = direction;
  // The same process keeps its subscriptions, and only the direction changes.
  if (process_.Get() == &process) return;
  process_ = process;
  startSub_ = process.onTimerStart.Subscribe([this] { Display(true); });
  updateSub_ = process.onTimerUpdate.Subscribe([this](float t) { UpdateView(t); });
  endSub_ = process.onTimerEnd.Subscribe([this] { Display(false); });
}

void TimerView::StartTimer(float duration, TimerDirection direction, std::function<void()> after, float fillAmount) {
  Show(process_ ? *process_ : TimedProcess::Of(GetNode()), direction);
  process_->StartTimer(duration, std::move(after), fillAmount);
}

void TimerView::UpdateView(float currentTime) {
  Display(true);
  const float maxTime = MaxTime();
  // A zero length would divide by zero below. At 3 s of 12 s the fill is 0.25 when increasing and
  // 0.75 when decreasing.
  if (!timerBody || maxTime <= 0.0f) return;
  const float elapsed = std::clamp(currentTime / maxTime, 0.0f, 1.0f);
  timerBody->fillAmount = direction_ == TimerDirection::INCREASING ? elapsed : 1.0f - elapsed;
}

void TimerView::SetTimerSprite(std::string sprite) {
  if (timerBody) timerBody->picture = std::move(sprite);
}

void TimerView::StopTimer() {
  if (process_) process_->StopTimer();
}

}  // namespace pawlish
