/*
 * Builds the gift box's state machine and answers its events with tweens. The controller leaves
 * "Closed" once the bool is set and reaches "Opened" by itself when the opening has played. The
 * states' events arrive by name in OnEvent, which wobbles the box, squashes it, or swaps its
 * pictures and raises the callback. The state machine keeps the time; the tweens only move the
 * node.
 */
#include "game/ui/GiftAnimatorHelper.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"

namespace pawlish {

// Built on the first call and then shared by the helpers, so it is handed out const.
std::shared_ptr<const AnimatorController> GiftAnimatorHelper::Controller() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Closed";
    c->states.push_back(MakeAnimatorState("Closed", 1.6f, true, {MakeAnimatorEvent(0.f, "Sway")}));
    c->states.push_back(MakeAnimatorState("Open", OPEN_SECONDS, false, {MakeAnimatorEvent(0.f, "Squash"), MakeAnimatorEvent(OPEN_FRAME, OPEN_FRAME_EVENT)}));
    c->states.push_back(MakeAnimatorState("Opened", 1.f, true));
    AnimatorParameter open;
    open.name = OPEN;
    open.type = AnimatorParameterType::Bool;
    c->parameters.push_back(open);
    AnimatorTransition toOpen;
    toOpen.from = "Closed";
    toOpen.to = "Open";
    toOpen.conditions.push_back({OPEN, true});
    c->transitions.push_back(toOpen);
    AnimatorTransition settle;
    settle.from = "Open";
    settle.to = "Opened";
    // No condition here: the state is left when its clip has run out.
    settle.onExitTime = true;
    c->transitions.push_back(settle);
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

void GiftAnimatorHelper::Awake() {
  // An animator assigned beforehand is kept with the controller it has.
  if (!animator) {
    Animator& made = GetNode().AddComponent<Animator>();
    made.SetController(Controller());
    animator = &made;
  }
  animator->onEvent.Subscribe([this](const std::string& name) { OnEvent(name); });
}

void GiftAnimatorHelper::OnEvent(const std::string& name) {
  TweenManager& tweens = Game::Current().Tweens();
  Node& box = GetNode();
  if (name == "Sway") {
    // A small wobble now and then, so the closed box asks to be tapped.
    tweens.KillByTarget(&box);
    box.SetLocalRotation(0);
    Sequence sway = tweens.MakeSequence();
    sway.Append(tweens.Rotate(box, 6.f, 0.12f).SetTarget(&box));
    sway.Append(tweens.Rotate(box, -6.f, 0.24f).SetTarget(&box));
    sway.Append(tweens.Rotate(box, 0.f, 0.12f).SetTarget(&box));
  } else if (name == "Squash") {
    // A sway still running would go on turning the box during the squash.
    tweens.KillByTarget(&box);
    box.SetLocalRotation(0);
    // Scaled about its centre, so the box also moves to keep its bottom on the table.
    const Vec2 rest = box.LocalPosition();
    const float half = box.GetComponent<UIRect>() ? box.GetComponent<UIRect>()->size.y / 2 : 0.f;
    Sequence squash = tweens.MakeSequence();
    auto step = [&](Vec2 scale, float seconds, Ease ease) {
      // With a 380 high box half is 190, so a scale of 0.8 moves it down 38 and 1.15 lifts it
      // 28.5.
      const Vec2 at{rest.x, rest.y - (1.f - scale.y) * half};
      squash.Append(tweens.Scale(box, scale, seconds).SetEase(ease).SetTarget(&box));
      squash.Join(tweens.LocalMove(box, at, seconds).SetEase(ease).SetTarget(&box));
    };
    // The steps last 0.18, 0.12 and 0.3 s, so the stretch peaks at 0.3 s, just when the opening
    // frame fires.
    step({1.2f, 0.8f}, OPEN_SECONDS * OPEN_FRAME * 0.6f, Ease::OutQuad);
    step({0.9f, 1.15f}, OPEN_SECONDS * OPEN_FRAME * 0.4f, Ease::OutQuad);
    step({1.f, 1.f}, OPEN_SECONDS * (1 - OPEN_FRAME), Ease::OutBack);
  } else if (name == OPEN_FRAME_EVENT) {
    TriggerGiftOpenEvent();
  }
}

void GiftAnimatorHelper::TriggerGiftOpenEvent() {
  // The pictures change first, so subscribers already find the open box.
  if (closedGift) closedGift->SetActive(false);
  if (openGift) openGift->SetActive(true);
  onGiftOpenEvent();
}

}  // namespace pawlish
