#include "game/ui/GoalsPopup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/Game.h"
#include "game/level/GameManager.h"
#include "game/presentation/FlyingStuffController.h"
#include "game/ui/GoalArt.h"
#include "game/ui/GoalsPopupGoalView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

GoalsPopupGoalView& MakeGoalLine(Node& parent, LevelEventType type, Vec2 position) {
  Node& line = ui::Rect(parent, ToString(type), {820, 120}, position);
  GoalsPopupGoalView& view = line.AddComponent<GoalsPopupGoalView>();
  view.goalType = type;
  view.goalTextPattern = GoalArt::Pattern(type);
  // Icon at the line's left, the text reading on from beside it (a centred text ran under the icon).
  view.iconHome = {-330, 0};
  view.icon = &ui::Picture(line, "Icon", GoalArt::Icon(type), {110, 110}, view.iconHome).GetNode();
  view.explanationTextView = &ui::Label(line, "Text", "", 50, {620, 100}, {80, 0}, ui::CENTER, ui::INK, false);
  view.explanationTextView->alignment = TextAlignment::Left;
  return view;
}

}  // namespace

void GoalsPopup::Awake() {
  AnimatedPopup::Awake();
  Node& node = GetNode();
  continueScreenButton = &ui::Backdrop(node).GetNode().AddComponent<Button>();
  continueScreenButton->onClick.Subscribe([this] { Hide(); });
  Image& frame = ui::Picture(node, "Panel", ui::UiArt("popup_frame"), {1000, 600});
  frame.preserveAspect = false;
  panel = &frame.GetNode();
  ui::Picture(*panel, "Banner", ui::UiArt("banner"), {640, 150}, {0, 10}, ui::TOP);
  ui::Label(*panel, "Title", "Goals", 60, {600, 90}, {0, 20}, ui::TOP);
  for (LevelEventType kind : GoalArt::MAIN_KINDS)
    mainGoalsViews.push_back(&MakeGoalLine(*panel, kind, {-60, 90}));
  float y = -40;
  for (LevelEventType kind : GoalArt::LIMIT_KINDS) {
    addtionalGoalsViews.push_back(&MakeGoalLine(*panel, kind, {-60, y}));
    y -= 110;
  }
  // Under the frame, on the dimmed salon: inside, it sat on the frame's border.
  hint = &ui::Label(*panel, "Hint", "", 40, {900, 60}, {0, -50}, ui::BOTTOM);
}

std::string GoalsPopup::HintText() const {
  const int left = std::max(1, static_cast<int>(std::ceil(hideAfter - currentTime - 1e-4f)));
  const std::string countdown = "Starting in " + std::to_string(left) + "…";
  return ContinueUsable() ? countdown + " tap to start now" : countdown;
}

void GoalsPopup::OnEnable() {
  if (continueScreenButton) continueScreenButton->interactable = false;
}

bool GoalsPopup::ContinueUsable() const { return continueScreenButton && continueScreenButton->interactable; }

void GoalsPopup::Show() {
  const LevelData& level = GameManager::SelectCurrentLevel();
  for (auto& view : mainGoalsViews) view->GetNode().SetActive(false);
  for (auto& view : addtionalGoalsViews) view->GetNode().SetActive(false);
  AnimatedPopup::Show();
  std::vector<Node*> lines;
  for (auto& view : mainGoalsViews)
    if (view->goalType == level.mainGoal.eventType) {
      view->Setup(level.mainGoal.targetValue);
      lines.push_back(&view->GetNode());
    }
  // The limit lines follow in the order the level lists them.
  for (const auto& goal : level.additionalGoals)
    for (auto& view : addtionalGoalsViews)
      if (view->goalType == goal.eventType) {
        view->Setup(0);
        lines.push_back(&view->GetNode());
      }
  // The lines stand in the middle of the card below the banner, closing up when there are many.
  constexpr float AREA_TOP = 170.f, AREA_BOTTOM = -260.f, LINE_STEP = 110.f;
  const float step = lines.empty() ? LINE_STEP : std::min(LINE_STEP, (AREA_TOP - AREA_BOTTOM) / static_cast<float>(lines.size()));
  float y = (AREA_TOP + AREA_BOTTOM) / 2 + step * static_cast<float>(lines.size() - 1) / 2;
  for (Node* line : lines) {
    line->SetLocalPosition({-60, y});
    y -= step;
  }
  shown = true;
  currentTime = 0.f;
  if (hint) hint->text = HintText();
}

void GoalsPopup::Update(float dt) {
  if (!shown) return;
  if (currentTime >= enableProceedAfter) continueScreenButton->interactable = true;
  if (currentTime >= hideAfter) {
    Hide();
    return;
  }
  currentTime += dt;
  // The popup goes by itself: its hint counts down to that, and offers the tap once it works.
  if (hint) hint->text = HintText();
}

void GoalsPopup::Hide() {
  if (!shown) return;  // a tap during the closing animation must not close twice
  FlyIcons();
  currentTime = 0.f;
  shown = false;
  onCloseAction.push_back([this] { onHidden(); });
  continueScreenButton->interactable = false;
  UIManager::Instance().ClosePopUp();
}

void GoalsPopup::FlyIcons() {
  TweenManager& tweens = Game::Current().Tweens();
  FlyingStuffController& layer = FlyingStuffController::Instance();
  auto fly = [&tweens, &layer](GoalsPopupGoalView& view, bool limit) {
    if (!view.GetNode().ActiveInHierarchy() || !view.icon) return;
    Node& icon = *view.icon;
    // A copy flies on the fly-in layer: the popup shrinks and goes while it flies, and the HUD
    // marker is wherever this window's shape puts it.
    const Image* picture = icon.GetComponent<Image>();
    const UIRect* rect = icon.GetComponent<UIRect>();
    const Vec2 start = layer.CentreOnLayer(icon).value_or(Vec2{});
    const Node* marker = UIManager::Instance().HUDGoalIcon(view.goalType);
    const Vec2 end = marker ? layer.CentreOnLayer(*marker).value_or(start) : start;
    Node& copy = ui::Picture(layer.GetNode(), std::string("Flying") + ToString(view.goalType), picture ? picture->picture : std::string(),
                             rect ? rect->size : Vec2{110, 110}, start)
                     .GetNode();
    icon.SetActive(false);
    const LevelEventType type = view.goalType;
    const Ref<Node> flying(&copy);
    tweens.LocalMove(copy, end, ICON_FLIGHT_TIME).OnComplete([type, flying] {
      if (flying) flying->Destroy();
      UIManager::Instance().ShowHUDGoalIcon(type);
    });
    if (limit) tweens.Scale(copy, 0.5f, ICON_FLIGHT_TIME);
  };
  for (auto& view : mainGoalsViews) fly(*view, false);
  for (auto& view : addtionalGoalsViews) fly(*view, true);
}

void GoalsPopup::OnClose() {
  BaseOnClose();
  auto actions = std::move(onCloseAction);
  onCloseAction.clear();
  for (auto& action : actions) action();
}

}  // namespace pawlish
