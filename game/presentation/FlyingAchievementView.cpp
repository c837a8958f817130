/*
 * Takes a badge through its life: appear, optionally fly, shrink, and destroy its own node. Appear
 * stores a callback that OnAppeared runs, from either the animator's event or a timer; Fly uses
 * that callback to start the flight, and the flight's end leads to Disappear. Callbacks that run
 * later hold weak references, since the badge may be gone by then.
 */
#include "game/presentation/FlyingAchievementView.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"
#include "game/floor/Animators.h"
#include "game/presentation/FlyingStuffController.h"

namespace pawlish {
namespace {

void ShowParticles(const Ref<Animator>& particles, bool shown) {
  if (particles) particles->GetNode().SetActive(shown);
}

}  // namespace

void FlyingAchievementView::OnDestroy() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(&GetNode());
}

void FlyingAchievementView::Appear(std::function<void()> onComplete) {
  GetNode().SetActive(true);
  animators::Play(achievementGroupAnimator, "Appear");
  ShowParticles(appearParticlesAnimator, true);
  animators::Play(achievementAnimator, "Appear");
  currentOnAppearedAction_ = std::move(onComplete);
  const Ref<FlyingAchievementView> self(this);
  // Only a running animator can report that its state ended. Otherwise the timer below stands in,
  // so whatever waits for the badge still goes on.
  if (animators::ActiveAndEnabled(achievementAnimator)) {
    appearEndSub_ = achievementAnimator->onStateEnded.Subscribe([self](const std::string& state) {
      if (self && state == "Appear") self->OnAppeared();
    });
    return;
  }
  Game::Current().GetScheduler().Delay(APPEAR_DURATION, [self] {
    if (self) self->OnAppeared();
  });
}

void FlyingAchievementView::OnAppeared() {
  // Emptied before it is called, so a second end of the "Appear" state finds nothing to run, and
  // the action may store a new one.
  auto action = std::move(currentOnAppearedAction_);
  currentOnAppearedAction_ = nullptr;
  if (action) action();
}

void FlyingAchievementView::Fly(std::function<void()> onComplete) {
  const Ref<FlyingAchievementView> self(this);
  Appear([self, onComplete = std::move(onComplete)]() mutable {
    if (!self) return;
    FlyingAchievementView& view = *self;
    view.currentOnFlyEndAction_ = std::move(onComplete);
    FlyingStuffController& layer = FlyingStuffController::Instance();
    // Both targets are read once the badge has appeared, not when Fly is called, and stay fixed
    // for the flight.
    const Vec2 middle = layer.achievementInLevelIntermediateTarget->Position();
    const Vec2 end = layer.achievementInLevelLastTarget->Position();
    animators::Play(view.flyParticlesAnimator, "Fly");
    animators::Play(view.achievementAnimator, "Fly");
    ShowParticles(view.appearParticlesAnimator, false);
    TweenManager& tweens = Game::Current().Tweens();
    Node& node = view.GetNode();
    tweens.Scale(node, 1.75f, FLYING_DURATION);
    tweens.Path(node, middle, end, FLYING_DURATION).OnComplete([self] {
      if (!self) return;
      auto action = std::move(self->currentOnFlyEndAction_);
      self->currentOnFlyEndAction_ = nullptr;
      // The caller's action runs on arrival, before the badge starts to shrink.
      if (action) action();
      self->Disappear();
    });
  });
}

void FlyingAchievementView::Disappear() {
  disappearing = true;
  animators::Play(flyParticlesAnimator, "Idle");
  ShowParticles(appearParticlesAnimator, false);
  const Ref<Node> node(GetNode());
  // Shrinks for 0.2 s, hides, then waits another 0.2 s before destroying the node, so the badge is
  // gone about 0.4 s after this call.
  Game::Current().Tweens().Scale(GetNode(), 0.0f, DISAPPEAR_DURATION).OnComplete([node] {
    if (!node) return;
    node->SetActive(false);
    const Ref<Node> later = node;
    Game::Current().GetScheduler().Delay(DISAPPEAR_DURATION, [later] {
      if (later) later->Destroy();
    });
  });
}

}  // namespace pawlish
