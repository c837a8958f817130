/*
 * Turns a visitor's moods and movements into skeleton animations picked from its appearance data.
 * Setup must come first: until it has stored the appearance, Idle and Walk do nothing. Happy and
 * PissOff add a movement of the whole figure to the animation and pass a follow-up to emotion_.
 */
#include "game/presentation/VisitorAppearanceView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/presentation/AppearanceCatalog.h"
#include "game/presentation/CharacterReactions.h"

namespace pawlish {

void VisitorAppearanceView::Setup(VisitorType visitorType) { Setup(AppearanceCatalog::Visitor(visitorType)); }

void VisitorAppearanceView::Setup(const VisitorAppearanceData& appearanceData) {
  // Only the address is kept, so the data must outlive this view or its next Setup.
  appearance = &appearanceData;
  SetupFigure(AppearanceCatalog::Skeleton(appearanceData));
  Idle(true);
}

void VisitorAppearanceView::TurnInDirection(Vec2 direction) {
  // Only the horizontal part counts.
  if (skeleton) skeleton->SetFacing(direction.x);
}

void VisitorAppearanceView::Idle(bool) {
  if (appearance) PlayAnimation(PickAnimation(appearance->idleAnimations).value_or(""), true);
}

void VisitorAppearanceView::Walk() {
  // A visitor with a pet uses a separate list of walk animations.
  if (hasPet) {
    WalkWithPet();
    return;
  }
  if (appearance) PlayAnimation(PickAnimation(appearance->walkAnimations).value_or(""), true);
}

void VisitorAppearanceView::WalkWithPet() {
  if (appearance) PlayAnimation(PickAnimation(appearance->walkWithPet).value_or(""), true);
}

void VisitorAppearanceView::Happy(std::function<void()> actionAfter) {
  // The jump does not depend on the animation list, so the figure reacts even when no happy
  // animation is listed.
  if (skeleton) CharacterReactions::JumpForJoy(skeleton->GetNode());
  // Without an appearance the list is empty, which still lets the follow-up run.
  Emotion(appearance ? appearance->happy : std::vector<std::string>{}, std::move(actionAfter));
}

void VisitorAppearanceView::PissOff(std::function<void()> actionAfter) {
  if (skeleton) CharacterReactions::Stomp(skeleton->GetNode());
  Emotion(appearance ? appearance->pissedOff : std::vector<std::string>{}, std::move(actionAfter));
}

void VisitorAppearanceView::PartOfOrderReceived() {
  // The visitor stays after a part of the order, so the follow-up is a return to idling.
  Happy([this] { Idle(false); });
}

void VisitorAppearanceView::Emotion(const std::vector<std::string>& emotionAnimations, std::function<void()> actionAfter) {
  // Without the animation the follow-up (leaving, going on) still comes.
  emotion_.PlayOrSkip(skeleton.Get(), PickAnimation(emotionAnimations).value_or(""), std::move(actionAfter));
}

}  // namespace pawlish
