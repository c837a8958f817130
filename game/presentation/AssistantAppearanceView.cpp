/*
 * Chooses the assistant's animation from its state and from which hands are full. Run, Idle and
 * Emotion each set currentState and start their animation. UpdateHandsStatus chooses again while
 * running or idle, but only stores the flags during an emotion, and the Idle that follows reads
 * them. Speed goes through SetSpeed, so a change made during a pause waits for the resume.
 */
#include "game/presentation/AssistantAppearanceView.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "game/presentation/AppearanceCatalog.h"

namespace pawlish {

void AssistantAppearanceView::Setup() { Setup(AppearanceCatalog::Assistant()); }

void AssistantAppearanceView::Setup(const AssistantAppearanceData& appearanceData) {
  appearance = &appearanceData;
  SetupFigure(AppearanceCatalog::Skeleton(appearanceData));
  Idle(true);
}

void AssistantAppearanceView::UpdateHandsStatus(bool left, bool right) {
  leftHandBusy = left;
  rightHandBusy = right;
  if (currentState == AssistantStates::RUNNING)
    Run();
  else if (currentState == AssistantStates::IDLE)
    Idle(true);
}

void AssistantAppearanceView::Run() {
  currentState = AssistantStates::RUNNING;
  // Both hands are tested first, because the single-hand tests would match that case too.
  const std::string& name = leftHandBusy && rightHandBusy ? bothHandRun
                            : leftHandBusy                ? leftHandRun
                            : rightHandBusy               ? rightHandRun
                                                          : simpleRun;
  PlayAnimation(name, true);
}

void AssistantAppearanceView::Idle(bool) {
  // The idle names come from the record, so before Setup neither the state nor the animation
  // changes.
  if (!appearance) return;
  currentState = AssistantStates::IDLE;
  std::string name;
  if (leftHandBusy && rightHandBusy)
    name = bothHandIdle;
  else if (leftHandBusy)
    name = leftHandIdle;
  else if (rightHandBusy)
    name = rightHandIdle;
  else
    name = PickAnimation(appearance->idleAnimations).value_or("");
  // Running may have left another speed behind; idles play at normal speed.
  SetSpeed(1);
  PlayAnimation(name, true);
}

void AssistantAppearanceView::SetSpeed(float speedPercentage) {
  if (!skeleton) return;
  if (Paused()) {
    // OnGamePauseChange restores this value on resume: SetSpeed(1.5) during a pause shows 0 now
    // and 1.5 afterwards. Setting it on the skeleton directly would move the figure during the
    // pause.
    cachedTimescale = speedPercentage;
    skeleton->SetTimeScale(0.0f);
    return;
  }
  skeleton->SetTimeScale(speedPercentage);
}

Vec2 AssistantAppearanceView::Direction() const { return GetNode().LocalScale(); }

void AssistantAppearanceView::TurnInDirection(Vec2 direction) {
  Vec2 scale = GetNode().LocalScale();
  // Mirrors the figure through the sign of its x scale and keeps the size: 1.2 turned towards x =
  // -3 becomes -1.2, and turning the same way again changes nothing. A direction with x = 0 counts
  // as negative.
  scale.x = direction.x > 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
  GetNode().SetLocalScale(scale);
}

void AssistantAppearanceView::Win(std::function<void()> actionAfter) {
  Emotion(appearance ? appearance->winAnimations : std::vector<std::string>{}, std::move(actionAfter));
}

void AssistantAppearanceView::Lose(std::function<void()> actionAfter) {
  Emotion(appearance ? appearance->loseAnimations : std::vector<std::string>{}, std::move(actionAfter));
}

void AssistantAppearanceView::Emotion(const std::vector<std::string>& emotionAnimations, std::function<void()> actionAfter) {
  currentState = AssistantStates::EMOTION;
  SetSpeed(1);
  emotion_.PlayOrSkip(skeleton.Get(), PickAnimation(emotionAnimations).value_or(""), [this, action = std::move(actionAfter)] {
    // The follow-up runs before the return to idle, so hands it fills or empties are already known
    // when Idle picks the pose.
    if (action) action();
    // The follow-up may have started the next emotion.
    if (!emotion_.Running()) Idle(false);
  });
}

}  // namespace pawlish
