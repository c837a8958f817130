/*
 * Keeps the main goal's number and checkmark on the HUD. Setup has to come first, since it fixes
 * the kind and target that later updates are tested against; updates of another kind are dropped.
 * A change arrives either as a full count or as an amount to add, and reaching the target shows
 * the checkmark once until the next Setup.
 */
#include "game/ui/GoalsView.h"

#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/MainGoalView.h"

namespace pawlish {

void GoalsView::Setup(const LevelGoal& mainGoal) {
  goalType = mainGoal.eventType;
  maxValue = mainGoal.targetValue;
  shownValue = mainGoal.currentValue;
  showingCompleted = false;
  if (completeCheckmark) {
    // Running tweens go first, or one left from the last level could scale the mark up again after
    // the reset.
    if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(completeCheckmark.Get());
    completeCheckmark->SetActive(false);
    completeCheckmark->SetLocalScale({0, 0});
  }
  if (mainGoalView) {
    mainGoalView->Setup(goalType, maxValue);
    mainGoalView->Display(shownValue);
  }
}

void GoalsView::UpdateGoalsView(int count, LevelEventType type) {
  if (type != goalType) return;
  shownValue = count;
  if (mainGoalView) mainGoalView->Display(count);
  if (shownValue >= maxValue) ShowCompleteCheckmark();
}

void GoalsView::AddToGoalViewValue(int count, LevelEventType type) {
  if (type != goalType) return;
  shownValue += count;
  if (mainGoalView) mainGoalView->Display(shownValue);
  // The level's count decides here, not the shown one: with 8 shown and the level already at 10 of
  // 10, the checkmark appears at once.
  if (RealProgress() >= maxValue) ShowCompleteCheckmark();
}

int GoalsView::RealProgress() const {
  if (!Game::HasCurrent()) return shownValue;
  const LevelManager* level = GameManager::Instance().GetLevelManager();
  return level && level->MainGoal().eventType == goalType ? level->MainGoal().currentValue : shownValue;
}

void GoalsView::ShowCompleteCheckmark() {
  if (showingCompleted) return;
  // Set before the check below, so a call that finds no mark or game still uses up the one
  // showing.
  showingCompleted = true;
  if (!completeCheckmark || !Game::HasCurrent()) return;
  Node& mark = *completeCheckmark;
  mark.SetActive(true);
  mark.SetLocalRotation(checkmarkDefaultRotation);
  TweenManager& tweens = Game::Current().Tweens();
  tweens.KillByTarget(&mark);
  tweens.Scale(mark, 1.f, CHECKMARK_SCALE_SECONDS).SetEase(Ease::OutBack);
  Sequence rock = tweens.MakeSequence();
  // The yoyo swings from 20 to -20 degrees and, with an even loop count, ends back at 20, so the
  // last step is needed to bring the mark upright.
  rock.Append(tweens.Rotate(mark, -checkmarkDefaultRotation, CHECKMARK_ROCK_SECONDS)
                  .SetLoops(CHECKMARK_ROCK_LOOPS, LoopType::Yoyo));
  rock.Append(tweens.Rotate(mark, 0.f, CHECKMARK_ROCK_SECONDS));
  // Ties the sequence to the mark so that KillByTarget can find it in Setup and OnDestroy.
  rock.SetTarget(&mark);
}

void GoalsView::OnDestroy() {
  if (completeCheckmark && Game::HasCurrent()) Game::Current().Tweens().KillByTarget(completeCheckmark.Get());
}

}  // namespace pawlish
