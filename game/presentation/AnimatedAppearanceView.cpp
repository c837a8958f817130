/*
 * Gives character views a common way to load a skeleton, play animations and stand still during a
 * pause. SetupFigure has to run before pauses are noticed, because it makes the subscription. A
 * pause sets the time scale to 0 and keeps the former one in cachedTimescale, so a view that
 * changes speed during a pause must write it there.
 */
#include "game/presentation/AnimatedAppearanceView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "game/base/Game.h"

namespace pawlish {

int AnimatedAppearanceView::SortingOrder() const { return skeleton ? skeleton->GetNode().DrawOrder() : 0; }

void AnimatedAppearanceView::SetSortingOrder(int order) {
  if (skeleton) skeleton->GetNode().SetDrawOrder(order);
}

void AnimatedAppearanceView::SetupFigure(const std::shared_ptr<const SkeletonData>& data) {
  // Setup can run again for the same view; the flag keeps it to one subscription.
  if (!pauseInitialized) {
    pauseInitialized = true;
    pauseSub_ = Game::Current().onPauseChanged.Subscribe([this](bool value) { OnGamePauseChange(value); });
    // A figure set up during a pause freezes at once instead of moving until the next
    // announcement.
    if (Game::Current().Paused()) OnGamePauseChange(true);
  }
  if (skeleton && data && skeleton->SkeletonDataAsset() != data) skeleton->SetSkeletonData(data);
}

void AnimatedAppearanceView::OnGamePauseChange(bool value) {
  if (!skeleton) return;
  // The pause is announced on every write; a second "paused" must not cache the frozen scale.
  if (value == paused_) return;
  paused_ = value;
  if (value) {
    cachedTimescale = skeleton->TimeScale();
    skeleton->SetTimeScale(0.0f);
  } else {
    skeleton->SetTimeScale(cachedTimescale);
  }
}

void AnimatedAppearanceView::PlayAnimation(const std::string& animationName, bool loop) {
  if (!skeleton || !skeleton->HasData() || animationName.empty()) return;
  skeleton->State().SetAnimation(0, animationName, loop);
}

std::optional<std::string> AnimatedAppearanceView::PickAnimation(const std::vector<std::string>& animationNames) {
  if (animationNames.empty()) return std::nullopt;
  return animationNames[Game::Current().GetRandom().Range(0, static_cast<int>(animationNames.size()))];
}

}  // namespace pawlish
