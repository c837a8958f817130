#include "game/presentation/ButtonBlick.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"

namespace pawlish {
namespace {

float Width(const Node& node) {
  const UIRect* rect = node.GetComponent<UIRect>();
  return rect ? rect->size.x : 0.0f;
}

}  // namespace

void ButtonBlick::OnEnable() {
  if (!blickImage) return;
  Node* button = GetNode().Parent();
  if (!button) return;
  parentRectTransform = button;
  const float half = Width(*button) / 2 + Width(*blickImage) / 2;
  defaultBlickPosition = Vec2{0, verticalOffset} - Vec2{half, 0};
  targetBlickPositon = Vec2{0, verticalOffset} + Vec2{half, 0};
  blickImage->SetLocalPosition(defaultBlickPosition);
  Sweep();
}

void ButtonBlick::OnDisable() {
  if (Game::HasCurrent() && blickImage) Game::Current().Tweens().KillByTarget(blickImage.Get());
}

void ButtonBlick::Sweep() {
  const Ref<ButtonBlick> self(this);
  Game::Current()
      .Tweens()
      .LocalMove(*blickImage, targetBlickPositon, fullAnimationTime)
      .SetDelay(delayBetweenBlickAnimations)
      .OnComplete([self] {
        if (self && self->IsActiveAndEnabled()) self->SweepEnded();
      });
}

void ButtonBlick::SweepEnded() {
  ++sweeps;
  Node* button = parentRectTransform.Get();
  Animator* animator = button ? button->GetComponent<Animator>() : nullptr;
  if (animator) animator->SetEnabled(false);
  if (activateScaleTween && button) {
    const Ref<Animator> held(animator);
    Game::Current().Tweens().Scale(*button, 1.1f, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([held] {
      if (held) held->SetEnabled(true);
    });
  } else if (animator) {
    animator->SetEnabled(true);
  }
  blickImage->SetLocalPosition(defaultBlickPosition);
  Sweep();
}

}  // namespace pawlish
