/*
 * Wraps a TimerController in a node component and relays its updates and end to the component's
 * own callbacks.
 */
#include "game/base/TimedProcess.h"

#include "engine/scene/Node.h"

namespace pawlish {

TimedProcess& TimedProcess::Of(Node& node) {
  TimedProcess* process = node.GetComponent<TimedProcess>();
  return process ? *process : node.AddComponent<TimedProcess>();
}

void TimedProcess::StartTimer(float duration, std::function<void()> after, float fillAmount) {
  onTimerStart();
  // Made once and reused by later runs, so the two relays are subscribed a single time.
  if (!controller_)
    controller_ = std::make_unique<TimerController>([this](float t) { onTimerUpdate(t); }, [this] { onTimerEnd(); });
  controller_->StartTimer(duration, std::move(after), fillAmount);
}

void TimedProcess::StopTimer() {
  if (controller_) controller_->StopTimer();
}

float TimedProcess::CurrentFillAmount() const {
  const float length = MaxTime();
  // 3 seconds into a 12 second run gives 0.25; a zero length gives 0 instead of dividing.
  return controller_ && length > 0.0f ? controller_->CurrentTime() / length : 0.0f;
}

}  // namespace pawlish
