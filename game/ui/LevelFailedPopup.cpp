/*
 * Builds the defeat popup once in Awake, refills it from the current level on each Show, and turns
 * its three buttons into one deferred action. A button does not raise its callback directly: Leave
 * stores it and asks UIManager to close the popup, and OnClose runs what was stored. The main goal
 * and the limits are judged in opposite ways, since reaching the target is a success for the first
 * and a loss for the others.
 */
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

namespace {

constexpr Vec2 FRAME_SIZE{1100, 680};
constexpr float GOALS_Y = 5.f;
constexpr float MAIN_GOAL_WIDTH = 400.f;
constexpr float LIMIT_WIDTH = 110.f;  // the picture of a limit
constexpr float GOAL_GAP = 60.f;

}  // namespace

void LevelFailedPopup::Awake() {
  AnimatedPopup::Awake();
  Node& frame = ui::PopupFrame(GetNode(), "Level failed", nullptr, FRAME_SIZE);
  panel = &frame;
  reasonText = &ui::Label(frame, "Reason", "", 48, {940, 80}, {0, -170}, ui::TOP, ui::INK, false);
  Image& card = ui::Picture(frame, "Goals", ui::UiArt("panel"), {940, 230}, {0, GOALS_Y});
  card.preserveAspect = false;
  Node& goals = card.GetNode();

  Node& main = ui::Rect(goals, "MainGoal", {MAIN_GOAL_WIDTH, 160});
  mainGoalView.node = &main;
  mainGoalView.iconView = &ui::Picture(main, "Icon", GoalArt::Icon(LevelEventType::SERVE_CLIENTS), {130, 130}, {-120, 0});
  mainGoalView.markView = &ui::Picture(mainGoalView.iconView->GetNode(), "Mark", NOT_REACHED_SPRITE, {64, 64}, {45, -45});
  mainGoalView.mainGoalTextView = &ui::Label(main, "Text", "", 72, {250, 110}, {80, 0});
  // A picture is made for each limit kind, whether or not the level uses it, and Show later picks
  // among them by kind. The mark is a child of the picture, so hiding the picture hides both.
  for (LevelEventType kind : GoalArt::LIMIT_KINDS) {
    Node& view = ui::Picture(goals, ToString(kind), GoalArt::Icon(kind), {LIMIT_WIDTH, LIMIT_WIDTH}).GetNode();
    Image& mark = ui::Picture(view, "Mark", REACHED_SPRITE, {64, 64}, {40, -40});
    additionalGoalViews.push_back({kind, &view, &mark});
  }
  ui::MakeButton(frame, "Exit", ui::UiArt("button_red"), "Exit", {280, 110}, {-320, 120}, [this] { Exit(); }, ui::BOTTOM);
  ui::MakeButton(frame, "Upgrade", ui::UiArt("button_blue"), "Upgrade", {280, 110}, {0, 120}, [this] { Upgrade(); }, ui::BOTTOM);
  ui::MakeButton(frame, "Retry", ui::UiArt("button_green"), "Retry", {280, 110}, {320, 120}, [this] { Retry(); }, ui::BOTTOM);
}

// The order sets the priority: if a limit is broken and the time is also over, the limit is named.
// Among several broken limits the first in the level's list wins. A limit breaks on reaching its
// target, so 3 of 3 is already lost, while the clock must go past maxTime.
std::string LevelFailedPopup::LossReason(const LevelManager& level) {
  for (const LevelGoal& goal : level.currentAdditionalGoals)
    if (goal.currentValue >= goal.targetValue) return GoalArt::BrokenText(goal.eventType);
  if (level.currentTime > level.maxTime) return "Time ran out!";
  return "All the clients have gone";
}

void LevelFailedPopup::Show() {
  LevelManager* level = GameManager::Instance().GetLevelManager();
  if (level) {
    const LevelGoal& goal = level->currentMainGoal;
    const bool reached = goal.currentValue >= goal.targetValue;
    mainGoalView.mainGoalTextView->text = std::string(reached ? "<color=green>" : "<color=red>") +
                                          std::to_string(goal.currentValue) + "</color>/" + std::to_string(goal.targetValue);
    mainGoalView.iconView->picture = GoalArt::Icon(goal.eventType);
    mainGoalView.markView->picture = reached ? REACHED_SPRITE : NOT_REACHED_SPRITE;
    reasonText->text = LossReason(*level);
  }
  // Hidden first, because the views are reused and a limit of an earlier level would otherwise
  // stay in the row.
  for (auto& view : additionalGoalViews) view.node->SetActive(false);
  if (level) {
    for (const LevelGoal& goal : level->currentAdditionalGoals)
      for (auto& view : additionalGoalViews) {
        if (view.goalType != goal.eventType) continue;
        view.node->SetActive(true);
        // Below the target the limit was kept and gets the tick; at or above it, the cross. This
        // is the reverse of the main goal's test.
        view.iconView->picture = goal.currentValue < goal.targetValue ? view.reachedSprite : view.notReachedSprite;
      }
  }
  // Must follow the activation above, as the row is measured from the views that are active.
  LayoutGoals();
  AnimatedPopup::Show();
}

void LevelFailedPopup::LayoutGoals() {
  std::vector<Node*> limits;
  for (auto& view : additionalGoalViews)
    if (view.node->ActiveSelf()) limits.push_back(view.node.Get());
  const float count = static_cast<float>(limits.size());
  // With two limits the row is 400 + 2 * 170 = 740 wide and starts at x = -370. The main goal is
  // centred at -170 and the limits at 145 and 315, which ends the row at 370. The card is 940
  // wide, so three limits (910) still fit.
  const float width = MAIN_GOAL_WIDTH + count * (LIMIT_WIDTH + GOAL_GAP);
  float x = -width / 2;
  mainGoalView.node->SetLocalPosition({x + MAIN_GOAL_WIDTH / 2, 0});
  x += MAIN_GOAL_WIDTH + GOAL_GAP;
  for (Node* limit : limits) {
    limit->SetLocalPosition({x + LIMIT_WIDTH / 2, 0});
    x += LIMIT_WIDTH + GOAL_GAP;
  }
}

void LevelFailedPopup::Leave(Callback<>& road) {
  if (!onClosedAction.empty()) return;  // one road out per showing
  // The callback is held by reference and called on closing, so it must be a member that lives as
  // long as the popup, as the three callers' are.
  onClosedAction.push_back([&road] { road(); });
  UIManager::Instance().ClosePopUp();
}

void LevelFailedPopup::Retry() { Leave(onRetry); }
void LevelFailedPopup::Upgrade() { Leave(onUpgrade); }
void LevelFailedPopup::Exit() { Leave(onExit); }

void LevelFailedPopup::OnClose() {
  BaseOnClose();
  // The list is moved out before it runs: an action that shows this popup again, or stores a new
  // one, then finds an empty list and does not disturb the loop.
  auto actions = std::move(onClosedAction);
  onClosedAction.clear();
  for (auto& action : actions) action();
}

}  // namespace pawlish
