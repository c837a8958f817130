#pragma once
#include <functional>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class Animator;

// A like or smile badge: it appears over the visitor, then either flies to the level's goal
// display or disappears in place.
class FlyingAchievementView : public Component {
 public:
  static constexpr float FLYING_DURATION = 0.5f;
  static constexpr float DISAPPEAR_DURATION = 0.2f;
  // How long the appear takes when the badge has no appear animation to say so.
  static constexpr float APPEAR_DURATION = 0.3f;

  void OnDestroy() override;

  void Appear(std::function<void()> onComplete);
  void Fly(std::function<void()> onComplete);
  void Disappear();
  // The appear animation's last frame.
  void OnAppeared();

  Ref<Animator> achievementGroupAnimator;
  Ref<Animator> appearParticlesAnimator;
  Ref<Animator> flyParticlesAnimator;
  Ref<Animator> achievementAnimator;
  bool disappearing = false;

 private:
  std::function<void()> currentOnAppearedAction_;
  std::function<void()> currentOnFlyEndAction_;
  Subscription appearEndSub_;
};

}  // namespace pawlish
