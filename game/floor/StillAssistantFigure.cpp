/*
 * Tracks the assistant's state without animation: an emotion is a timed state that falls back to
 * idle and then runs its follow-up action.
 */
#include "game/floor/StillAssistantFigure.h"

#include "engine/scene/Node.h"
#include "game/level/Invokation.h"

namespace pawlish {

void StillAssistantFigure::OnDestroy() { Invokation::StopRoutine(emotionTimer_); }

// The assistant only asks for idle during an emotion when it drops that emotion (clear, stop).
void StillAssistantFigure::Idle(bool /*forceUpdate*/) {
  Invokation::StopRoutine(emotionTimer_);
  emotionTimer_ = 0;
  state = AssistantStates::IDLE;
}

void StillAssistantFigure::TurnInDirection(Vec2 direction) {
  // A purely vertical direction, with x at 0, also flips the picture.
  if (picture) picture->flipX = direction.x <= 0.0f;
}

void StillAssistantFigure::SetSortingOrder(int sortingOrder) {
  if (picture) picture->GetNode().SetDrawOrder(sortingOrder);
}

void StillAssistantFigure::Emotion(std::function<void()> actionAfter) {
  Invokation::StopRoutine(emotionTimer_);
  state = AssistantStates::EMOTION;
  const Ref<StillAssistantFigure> self(this);
  emotionTimer_ = Invokation::InvokeAfter(EMOTION_SECONDS, [self, actionAfter = std::move(actionAfter)] {
    if (self) {
      // Handle and state are reset before the action runs, so an action that starts another
      // emotion keeps its own timer and state.
      self->emotionTimer_ = 0;
      self->state = AssistantStates::IDLE;
    }
    if (actionAfter) actionAfter();
  }, false);
}

}  // namespace pawlish
