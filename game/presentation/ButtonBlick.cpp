/*
 * Runs an endless shine across a UI button. Enabling the component measures the parent button,
 * parks the shine outside its left edge and starts a delayed move to the right; each finished move
 * bounces the button, parks the shine again and starts the next. LateUpdate only derives the
 * shine's opacity from its position, so it needs no state from the sweep.
 */
#include "game/presentation/ButtonBlick.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"

#include <algorithm>
#include <cmath>

namespace pawlish {
namespace {

float Width(const Node& node) {
  const UIRect* rect = node.GetComponent<UIRect>();
  return rect ? rect->size.x : 0.0f;
}

}  // namespace

ButtonBlick& ButtonBlick::Add(Node& button) {
  const UIRect* rect = button.GetComponent<UIRect>();
  const float height = rect ? rect->size.y : 100.0f;
  Node& shine = button.AddChild("Shine");
  shine.AddComponent<UIRect>().size = {height * 0.6f, height * 0.9f};
  Image& image = shine.AddComponent<Image>();
  image.picture = "art/ui/blick.svg";
  ButtonBlick& blick = shine.AddComponent<ButtonBlick>();
  // OnEnable returns early while blickImage is null, which is why the node is switched off and on
  // below once it is set.
  blick.blickImage = &shine;
  // It came up before it knew its shine: start it again now that it does.
  if (shine.ActiveSelf()) {
    shine.SetActive(false);
    shine.SetActive(true);
  }
  return blick;
}

void ButtonBlick::LateUpdate(float) {
  if (!blickImage || !parentRectTransform) return;
  Image* image = blickImage->GetComponent<Image>();
  const float w = Width(*blickImage);
  if (!image || w <= 0.0f) return;
  // The share of the shine's width still over the button. With a button 200 wide and a shine 60
  // wide, x = 0 gives 130 / 60, clamped to 1; x = 100 gives 30 / 60 = 0.5; x = 130, either end of
  // the sweep, gives 0.
  const float inside = (Width(*parentRectTransform) / 2 + w / 2 - std::fabs(blickImage->LocalPosition().x)) / w;
  image->color.a = std::clamp(inside, 0.0f, 1.0f);
}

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
  // The animator stays off while the bounce scales the button, two loops of 0.25 s, and comes back
  // when they end; without a bounce it comes back at once.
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
