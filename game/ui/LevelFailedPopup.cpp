#include "game/ui/LevelFailedPopup.h"

#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/GoalArt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

void LevelFailedPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Level failed", nullptr);
  panel = &frame;
  Node& main = ui::Rect(frame, "MainGoal", {800, 140}, {0, 150});
  mainGoalView.iconView = &ui::Picture(main, "Icon", GoalArt::Icon(LevelEventType::SERVE_CLIENTS), {130, 130}, {-160, 0});
  mainGoalView.mainGoalTextView = &ui::Label(main, "Text", "", 72, {340, 110}, {90, 0});
  float x = -220;
  for (LevelEventType kind : GoalArt::LIMIT_KINDS) {
    Node& view = ui::Picture(frame, ToString(kind), GoalArt::Icon(kind), {110, 110}, {x, -10}).GetNode();
    Image& mark = ui::Picture(view, "Mark", ui::Icon("checkmark"), {64, 64}, {40, -40});
    additionalGoalViews.push_back({kind, &view, &mark});
    x += 220;
  }
  ui::MakeButton(frame, "Exit", ui::UiArt("button_red"), "Exit", {280, 110}, {-320, -220}, [this] { Exit(); });
  ui::MakeButton(frame, "Upgrade", ui::UiArt("button_blue"), "Upgrade", {280, 110}, {0, -220}, [this] { Upgrade(); });
  ui::MakeButton(frame, "Retry", ui::UiArt("button_green"), "Retry", {280, 110}, {320, -220}, [this] { Retry(); });
}

void LevelFailedPopup::Show() {
  LevelManager* level = GameManager::Instance().GetLevelManager();
  if (level) {
    const LevelGoal& goal = level->currentMainGoal;
    const bool reached = goal.currentValue >= goal.targetValue;
    mainGoalView.mainGoalTextView->text = std::string(reached ? "<color=green>" : "<color=red>") +
                                          std::to_string(goal.currentValue) + "</color>/" + std::to_string(goal.targetValue);
    mainGoalView.iconView->picture = GoalArt::Icon(goal.eventType);
  }
  for (auto& view : additionalGoalViews) view.node->SetActive(false);
  if (level) {
    for (const LevelGoal& goal : level->currentAdditionalGoals)
      for (auto& view : additionalGoalViews) {
        if (view.goalType != goal.eventType) continue;
        view.node->SetActive(true);
        view.iconView->picture = goal.currentValue < goal.targetValue ? view.reachedSprite : view.notReachedSprite;
      }
  }
  AnimatedPopup::Show();
}

void LevelFailedPopup::Leave(Callback<>& road) {
  if (!onClosedAction.empty()) return;  // one road out per showing
  onClosedAction.push_back([&road] { road(); });
  UIManager::Instance().ClosePopUp();
}

void LevelFailedPopup::Retry() { Leave(onRetry); }
void LevelFailedPopup::Upgrade() { Leave(onUpgrade); }
void LevelFailedPopup::Exit() { Leave(onExit); }

void LevelFailedPopup::OnClose() {
  BaseOnClose();
  auto actions = std::move(onClosedAction);
  onClosedAction.clear();
  for (auto& action : actions) action();
}

}  // namespace pawlish
