/*
 * Supplies a button with a two-state animator and turns that animator's clock into a pulse of the
 * button's scale. Attach adds the animator; Apply has to be called repeatedly for the pulse to
 * move.
 */
#include "game/ui/ButtonGlow.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Node.h"

namespace pawlish {

std::shared_ptr<const AnimatorController> ButtonGlow::Controller() {
  // Built on the first call and shared by the buttons after that.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Idle";
    AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    AnimatorState active;
    active.name = "Active";
    active.length = 1.2f;
    active.loop = true;
    c->states = {idle, active};
    return std::shared_ptr<const AnimatorController>(std::move(c));
  }();
  return controller;
}

Animator& ButtonGlow::Attach(Node& button) {
  Animator& animator = button.AddComponent<Animator>();
  animator.SetController(Controller());
  return animator;
}

void ButtonGlow::Apply(Animator& animator) {
  float scale = 1.f;
  // A quarter through the loop the scale is 1.07, at three quarters 0.93; outside "Active" it
  // returns to 1.
  if (animator.CurrentState() == "Active") scale = 1.f + 0.07f * std::sin(animator.NormalizedTime() * 6.2831853f);
  animator.GetNode().SetLocalScale({scale, scale});
}

}  // namespace pawlish
