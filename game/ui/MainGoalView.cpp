/*
 * Shows progress toward the main goal as a text and an animated bar. Setup picks the pictures for
 * the goal type and stores the target, then Display writes the text at once and lets a tween move
 * the bar from its present width to the new one.
 */
#include "game/ui/MainGoalView.h"

#include <algorithm>

#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"

namespace pawlish {

const MainGoalView::GoalViewVariant* MainGoalView::Variant(LevelEventType type) const {
  // If a type is listed twice, the first entry wins.
  for (const GoalViewVariant& variant : goalViewVariants)
    if (variant.goalType == type) return &variant;
  return nullptr;
}

std::string MainGoalView::GetIcon(LevelEventType type) const {
  const GoalViewVariant* variant = Variant(type);
  return variant ? variant->icon : std::string();
}

std::string MainGoalView::GetProgressBar(LevelEventType type) const {
  const GoalViewVariant* variant = Variant(type);
  return variant ? variant->progressBar : std::string();
}

void MainGoalView::Setup(LevelEventType goalType, int maxGoalValue) {
  if (goalIcon) {
    goalIcon->picture = GetIcon(goalType);
    goalIcon->GetNode().SetActive(false);
  }
  maxValue = maxGoalValue;
  if (goalProgressBar) goalProgressBar->picture = GetProgressBar(goalType);
  // Comes after maxValue is set, because Display reads it for both text and bar.
  Display(0);
}

void MainGoalView::Display(int value) {
  currValue = value;
  if (goalProgress) goalProgress->text = std::to_string(value) + "/" + std::to_string(maxValue);
  // A target of zero or less is reached from the start; a negative value shows an empty bar.
  const float part = maxValue > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(maxValue), 0.f, 1.f)
                                  : 1.f;
  // With the default widths, 3 of 10 gives 34 + 0.3 * 316 = 128.8. At 0 the bar is still 34 wide,
  // and 12 of 10 stays at 350 although the text reads "12/10".
  targetWidth_ = minProgressWidth + part * (maxProgressWidth - minProgressWidth);
  if (!Game::HasCurrent()) {
    SetBarWidth(targetWidth_);
    return;
  }
  TweenManager& tweens = Game::Current().Tweens();
  // The old tween is dropped so that two do not write the width together; the new one starts from
  // barWidth_, so the bar does not jump.
  tweens.KillByTarget(this);
  tweens.Float([this] { return barWidth_; }, [this](float width) { SetBarWidth(width); }, targetWidth_, BAR_SECONDS)
      .SetTarget(this);
}

void MainGoalView::SetBarWidth(float width) {
  barWidth_ = width;
  // The fill is a share of the full width, so a maximum of zero must not reach the division.
  if (goalProgressBar && maxProgressWidth > 0.f) goalProgressBar->fillAmount = width / maxProgressWidth;
}

void MainGoalView::OnDestroy() {
  // The tween's callbacks hold a bare this and must not outlive the component.
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
}

}  // namespace pawlish
