/*
 * Explains a lost level by showing only the goals that caused it. Awake builds a view for the main
 * goal and one per limit kind, and each Show hides them all and turns on those that apply, read
 * from the current level's counters. Update then runs a timer and asks UIManager to close the
 * popup, while Close hides the node and resets the timer for the next showing.
 */
#include "game/ui/GoalsNotReachedPopup.h"

#include <string>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/GoalArt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void GoalsNotReachedPopup::Awake() {
  Node& node = GetNode();
  ui::Backdrop(node);
  Image& frame = ui::Picture(node, "Panel", ui::UiArt("popup_frame"), {1000, 560});
  frame.preserveAspect = false;
  Node& panel = frame.GetNode();
  ui::Picture(panel, "Banner", ui::UiArt("banner"), {640, 150}, {0, 10}, ui::TOP);
  ui::Label(panel, "Title", "Out of luck", 58, {600, 90}, {0, 20}, ui::TOP);
  Node& main = ui::Rect(panel, "MainGoal", {800, 130}, {0, 60});
  mainGoalView.node = &main;
  mainGoalView.icon = &ui::Picture(main, "Icon", GoalArt::Icon(LevelEventType::SERVE_CLIENTS), {120, 120}, {-140, 0});
  mainGoalView.goalTargetText = &ui::Label(main, "Target", "", 70, {260, 110}, {80, 0});
  // The three limit icons stand at x = -220, 0 and 220.
  float x = -220;
  for (LevelEventType kind : GoalArt::LIMIT_KINDS) {
    Node& view = ui::Picture(panel, ToString(kind), GoalArt::Icon(kind), {120, 120}, {x, -130}).GetNode();
    ui::Picture(view, "Broken", ui::Icon("cross"), {70, 70}, {40, -40});
    additionalGoalViews.push_back({kind, &view});
    x += 220;
  }
}

void GoalsNotReachedPopup::Show() {
  currentTime = 0.f;
  mainGoalView.node->SetActive(false);
  LevelManager* level = GameManager::Instance().GetLevelManager();
  // The main goal counts as missed while it is below its target: 7 of 10 shows "10", while 10 of
  // 10 leaves the view hidden.
  if (level && level->currentMainGoal.currentValue < level->currentMainGoal.targetValue) {
    const LevelGoal& goal = level->currentMainGoal;
    mainGoalView.node->SetActive(true);
    mainGoalView.goalTargetText->text = std::to_string(goal.targetValue);
    mainGoalView.icon->picture = GoalArt::Icon(goal.eventType);
  }
  for (auto& view : additionalGoalViews) view.node->SetActive(false);
  if (level) {
    for (const LevelGoal& goal : level->currentAdditionalGoals) {
      // Limits work the other way round, as reaching the target breaks them: with a target of 3, a
      // count of 2 is skipped and 3 is shown.
      if (goal.currentValue < goal.targetValue) continue;
      for (auto& view : additionalGoalViews)
        if (view.goalType == goal.eventType) view.node->SetActive(true);
    }
  }
  GetNode().SetActive(true);
  if (Node* panel = GetNode().Find("Panel")) {
    // The panel has to start small for the tween to have something to grow from; OutBack passes
    // full size slightly before settling on it.
    panel->SetLocalScale({0.7f, 0.7f});
    Game::Current().Tweens().Scale(*panel, 1.f, 0.3f).SetEase(Ease::OutBack);
  }
  shown = true;
}

void GoalsNotReachedPopup::Update(float dt) {
  if (!shown) return;
  // The time is tested before it is advanced, so closing comes one update after the sum reaches
  // hideAfter. Until Close clears `shown`, this branch asks again on each update.
  if (currentTime >= hideAfter)
    UIManager::Instance().ClosePopUp();
  else
    currentTime += dt;
}

void GoalsNotReachedPopup::Close() {
  GetNode().SetActive(false);
  currentTime = 0.f;
  shown = false;
}

}  // namespace pawlish
