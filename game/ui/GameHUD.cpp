/*
 * Builds the in-level display in code and keeps it in step with the running level. Build creates
 * the node tree and the views, Listen connects a level's events to those views, and Show fits the
 * display to the current level's goals and the player's progress. The subscriptions form two
 * groups, each cleared before it is filled again: levelViews_ by Listen and timeWarning_ by Show.
 * The time warning is driven by tweens keyed to its node, so one call by that key stops them
 * whatever phase they are in.
 */
#include "game/ui/GameHUD.h"

#include "engine/anim/Easing.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Button.h"
#include "engine/scene/CanvasGroup.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/base/DrawLayers.h"
#include "game/base/Game.h"
#include "game/ui/AdditionalGoalView.h"
#include "game/level/GameManager.h"
#include "game/ui/GoalsView.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelCoinsView.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/MainGoalView.h"
#include "game/ui/PowerupView.h"
#include "game/ui/VisitorsCounter.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFactory.h"

namespace pawlish {

namespace {

constexpr Vec2 PLATE{440, 126};  // hud_panel.svg at 420 × 120, a touch larger for phones
const std::string BAR_GREEN = ui::UiArt("bar_fill");
// Markers stand at 515, 602 and 689. Show uses the same two numbers to close the gaps.
constexpr float LIMIT_MARKERS_X = 515, LIMIT_MARKER_STEP = 87;

// hud_panel.svg with its icon disc on the left and the trough on the right.
Node& Plate(Node& parent, const std::string& name, Vec2 position, Vec2 anchor) {
  Image& plate = ui::Picture(parent, name, ui::UiArt("hud_panel"), PLATE, position, anchor);
  plate.preserveAspect = false;
  return plate.GetNode();
}

// A bar in the plate's trough: the back, then the fill cropped from the left.
Image& TroughBar(Node& plate, const std::string& picture) {
  const Vec2 size{286, 42};
  const Vec2 at{38, 3};
  Image& back = ui::Picture(plate, "BarBack", ui::UiArt("bar_back"), size, at);
  back.preserveAspect = false;
  Image& fill = ui::Picture(plate, "BarFill", picture, size, at);
  fill.preserveAspect = false;
  // The fill lies exactly over the back, and its view shows progress by cropping the picture, not
  // by resizing it.
  fill.fillMethod = FillMethod::Horizontal;
  return fill;
}

Text& PlateText(Node& plate, const std::string& name) {
  Text& text = ui::Label(plate, name, "", 44, {280, 60}, {38, 4});
  return text;
}

// Makes one limit marker, switched off; Show turns on those the level has. The type stored here is
// what Show asks the level about, so it must match the goal the marker stands for.
AdditionalGoalView& LimitMarker(Node& parent, const std::string& name, LevelEventType type,
                                const std::string& icon, float x) {
  // In the top row between the goal and the clock, clear of the visitors' order bubbles.
  Image& disc = ui::Picture(parent, name, ui::UiArt("timer_ring_back"), {80, 80}, {x, -82}, ui::TOP_LEFT);
  AdditionalGoalView& marker = disc.GetNode().AddComponent<AdditionalGoalView>();
  marker.goalType = type;
  marker.icon = &ui::Picture(disc.GetNode(), "Icon", ui::Icon(icon), {54, 54}).GetNode();
  disc.GetNode().SetActive(false);
  return marker;
}

// The plate carries two components: GoalsView for the whole set of goals and MainGoalView for the
// icon, bar and text on the plate itself. The limit markers hang on the canvas beside the plate,
// not on it.
GoalsView& BuildGoals(Node& hud, Node& canvas) {
  Node& plate = Plate(canvas, "GoalPlate", {250, -82}, ui::TOP_LEFT);
  GoalsView& goals = plate.AddComponent<GoalsView>();
  MainGoalView& main = plate.AddComponent<MainGoalView>();
  main.goalIcon = &ui::Picture(plate, "GoalIcon", "", {86, 86}, {-158, 3});
  main.goalProgressBar = &TroughBar(plate, BAR_GREEN);
  main.goalProgress = &PlateText(plate, "GoalProgress");
  // One entry for each type of main goal, with its icon and bar picture; a new type needs its own
  // entry here.
  main.goalViewVariants = {
      {LevelEventType::SERVE_CLIENTS, ui::Icon("star"), BAR_GREEN},
      {LevelEventType::EARN_COINS, ui::Icon("coin"), ui::UiArt("bar_fill_gold")},
      {LevelEventType::GET_LIKES, ui::Icon("like"), BAR_GREEN},
      {LevelEventType::GET_SMILES, ui::Icon("smile"), ui::UiArt("bar_fill_gold")},
  };
  goals.mainGoalView = &main;
  goals.completeCheckmark = &ui::Picture(plate, "Checkmark", ui::Icon("checkmark"), {96, 96}, {-18, 6}, {1.f, 0.5f}).GetNode();
  goals.completeCheckmark->SetActive(false);

  goals.dropItemsGoal = &LimitMarker(canvas, "DropItemsGoal", LevelEventType::DROP_ITEMS, "cross", LIMIT_MARKERS_X);
  goals.annoyedClientGoal = &LimitMarker(canvas, "AnnoyedClientGoal", LevelEventType::ANNOYED_CLIENT, "patience_red", LIMIT_MARKERS_X + LIMIT_MARKER_STEP);
  goals.clientLeftGoal = &LimitMarker(canvas, "ClientLeftGoal", LevelEventType::LOSE_CLIENT, "life", LIMIT_MARKERS_X + 2 * LIMIT_MARKER_STEP);
  // The same nodes as the markers' own icons, kept here so that Show can switch an icon apart from
  // its marker.
  goals.dropItemsIcon = goals.dropItemsGoal->icon;
  goals.annoyedClientIcon = goals.annoyedClientGoal->icon;
  goals.clientLeftIcon = goals.clientLeftGoal->icon;
  (void)hud;
  return goals;
}

LevelTimerView& BuildTimer(Node& canvas) {
  Node& plate = Plate(canvas, "TimerPlate", {0, -82}, ui::TOP);
  LevelTimerView& timer = plate.AddComponent<LevelTimerView>();
  ui::Picture(plate, "Clock", ui::Icon("clock"), {88, 88}, {-158, 4});
  timer.greenFill = BAR_GREEN;
  timer.yellowFill = ui::UiArt("bar_fill_yellow");
  timer.redFill = ui::UiArt("bar_fill_red");
  timer.progressBar = &TroughBar(plate, timer.greenFill);
  timer.timerText = &PlateText(plate, "TimerText");
  timer.SetTime(0.f, 1.f);
  return timer;
}

// Four glows, each anchored to its edge of the whole window (the warning has no rect of its own,
// so it stretches over the canvas), so the warning frames any window shape.
Node& BuildTimeWarning(Node& hud) {
  Node& warning = hud.AddChild("TimeOverIndicator");
  // The warning covers the whole window, so it must let touches through to the game and the
  // buttons beneath.
  warning.AddComponent<CanvasGroup>().blocksRaycasts = false;
  struct Edge {
    const char* name;
    Vec2 anchor;
    float rotation;
    float length;
  };
  // The lengths are well beyond the usual canvas, so the glows reach the corners of very wide or
  // tall windows.
  for (const Edge& edge : {Edge{"Top", ui::TOP, 0.f, 6000.f}, Edge{"Bottom", ui::BOTTOM, 180.f, 6000.f},
                           Edge{"Left", {0.f, 0.5f}, 90.f, 4000.f}, Edge{"Right", {1.f, 0.5f}, -90.f, 4000.f}}) {
    Node& glow = ui::Rect(warning, edge.name, {edge.length, 170}, {}, edge.anchor);
    // The pivot is the middle of the glow's outer edge. Turning about it keeps that edge on the
    // window's border while the glow points inwards: 0 degrees at the top, 180 at the bottom, 90
    // on the left and -90 on the right.
    glow.GetComponent<UIRect>()->pivot = {0.5f, 1.f};
    glow.SetLocalRotation(edge.rotation);
    glow.AddComponent<Image>().picture = ui::UiArt("time_warning_edge");
  }
  warning.SetActive(false);
  return warning;
}

}  // namespace

GameHUD& GameHUD::Build(Node& parent) {
  Node& node = parent.AddChild("GameHUD");
  node.SetLayer(ScreenLayer::HUD);
  // Stays hidden until it is shown for a level.
  node.SetActive(false);
  // Only the fade of the popup look: a HUD that popped in from the centre would cover the salon.
  Node& pop = node.AddChild("Pop");
  GameHUD& hud = node.AddComponent<GameHUD>();
  hud.panel = &pop;

  hud.timeOverIndicator = &BuildTimeWarning(node);

  Node& goalCanvas = node.AddChild("LevelGoalCanvas");
  hud.levelGoalCanvas = &goalCanvas;
  GoalsView& goals = BuildGoals(node, goalCanvas);
  // Both references lead to the same view: Show reads its markers through levelGoal, and the
  // level's events reach it through goalsView.
  hud.levelGoal = &goals;
  hud.goalsView = &goals;

  Node& timerCanvas = node.AddChild("LevelTimerCanvas");
  hud.levelTimerCanvas = &timerCanvas;
  hud.levelTimer = &BuildTimer(timerCanvas);

  Node& counterCanvas = node.AddChild("VisitorsCounterCanvas");
  hud.visitorsCounterCanvas = &counterCanvas;
  Image& counterPlate = ui::Picture(counterCanvas, "VisitorsCounter", ui::UiArt("hud_panel"), {300, 100}, {-330, -76}, ui::TOP_RIGHT);
  counterPlate.preserveAspect = false;
  hud.visitorsCounter = &counterPlate.GetNode().AddComponent<VisitorsCounter>();
  ui::Picture(counterPlate.GetNode(), "Icon", ui::Icon("smile"), {68, 68}, {-106, 3});
  // Only the place where the number is drawn. VisitorsCounter holds the text and LateUpdate copies
  // it here each frame.
  hud.visitorsCounterText = &ui::Label(counterPlate.GetNode(), "Count", "", 40, {190, 56}, {32, 4});
  hud.levelCoins = &LevelCoinsView::Build(counterCanvas);

  ui::MakeButton(node, "PauseButton", ui::UiArt("button_round"), "", {118, 118}, {-96, -78},
                 [] { UIManager::Instance().Pause(); }, ui::TOP_RIGHT);
  ui::Picture(*node.Find("PauseButton"), "Icon", ui::Icon("pause"), {70, 70}, {0, 4});

  // Created without a handler, because the view that handles the click is added to this button's
  // node and does not exist yet.
  Button& powerup = ui::MakeButton(node, "PowerupButton", ui::UiArt("button_round"), "", {156, 156}, {-120, 130},
                                   nullptr, ui::BOTTOM_RIGHT);
  Node& powerupNode = powerup.GetNode();
  hud.powerUpViewTransform = &powerupNode;
  PowerupView& view = powerupNode.AddComponent<PowerupView>();
  hud.powerupView = &view;
  // Capturing the view by reference holds because it sits on the button's own node, so the two
  // share one lifetime.
  powerup.onClick.Subscribe([&view] { view.ActivatePowerup(); });
  ui::Picture(powerupNode, "Icon", ui::Icon("powerup_patience"), {104, 104}, {0, 4});
  Node& badge = ui::Picture(powerupNode, "Badge", ui::UiArt("badge"), {64, 64}, {-10, -10}, ui::TOP_RIGHT).GetNode();
  view.counterLabel = &ui::Label(badge, "Count", "+", 38, {64, 56}, {0, 2});

  return hud;
}

// Call it for each new level. Clearing first cuts the ties to the previous one; without that, a
// repeated call would count each event twice. The handlers test their view before use, so a
// display with pieces missing still works.
void GameHUD::Listen(LevelManager& level) {
  levelViews_.Clear();
  levelViews_.Add(level.onGoalSetup, [this](const pawlish::LevelGoal& goal) {
    if (goalsView) goalsView->Setup(goal);
  });
  // The level sends the type first, while the views take the number first, so the arguments change
  // places. This event carries a count and the next one an amount to add.
  levelViews_.Add(level.onGoalCount, [this](LevelEventType type, int count) { UpdateGoalsView(count, type); });
  levelViews_.Add(level.onGoalProgress, [this](LevelEventType type, int added) { AddToGoalViewValue(added, type); });
  levelViews_.Add(level.onTimerShown, [this] {
    if (levelTimer) levelTimer->Display(true);
  });
  levelViews_.Add(level.onTimerChanged, [this](float timeLeft, float progress) {
    if (levelTimer) levelTimer->SetTime(timeLeft, progress);
  });
  levelViews_.Add(level.onVisitorsCounted, [this](int count, int max) {
    if (visitorsCounter) visitorsCounter->Setup(count, max);
  });
  levelViews_.Add(level.onPowerupSpent, [this] {
    if (powerupView) powerupView->UpdatePowerupCount();
  });
  // This one runs the other way, from the button to the level. The button belongs to the display
  // and may outlive the level, hence the tested reference.
  if (PowerupView* view = powerupView.Get())
    levelViews_.Add(view->onPowerupClick, [ref = Ref<LevelManager>(&level)] {
      if (ref) ref->VisitorsPatiencePowerup();
    });
}

// Expects the game manager to have the level in place already, as its goals decide what appears.
// Without a level the limit markers stay off, the coins are shown and no warning is connected.
void GameHUD::Show(bool goalIconActive) {
  Show();
  // A warning left pulsing by the previous level must not carry over into this one.
  DisableTimeOverIndicator();
  if (GoalsView* goals = levelGoal.Get()) {
    if (goals->mainGoalView && goals->mainGoalView->goalIcon)
      goals->mainGoalView->goalIcon->GetNode().SetActive(goalIconActive);
    LevelManager* level = GameManager::Instance().GetLevelManager();
    const std::pair<AdditionalGoalView*, Node*> markers[] = {
        {goals->dropItemsGoal.Get(), goals->dropItemsIcon.Get()},
        {goals->annoyedClientGoal.Get(), goals->annoyedClientIcon.Get()},
        {goals->clientLeftGoal.Get(), goals->clientLeftIcon.Get()}};
    int shown = 0;
    for (auto [marker, icon] : markers) {
      if (icon) icon->SetActive(goalIconActive);
      if (!marker) continue;
      const bool active = level && level->HasAdditionalGoal(marker->goalType);
      marker->GetNode().SetActive(active);
      // The level's limits side by side from the goal, without gaps for the ones it lacks.
      if (active) marker->GetNode().SetLocalPosition({LIMIT_MARKERS_X + LIMIT_MARKER_STEP * static_cast<float>(shown++), -82});
    }
  }
  if (levelCoins) {
    const LevelManager* level = GameManager::Instance().GetLevelManager();
    // When earning coins is the main goal, the goal plate already counts them, so the separate
    // counter is hidden.
    levelCoins->GetNode().SetActive(!level || level->MainGoal().eventType != LevelEventType::EARN_COINS);
  }
  if (powerupView) {
    const int unlockIndex = GameDataManager::Instance().gameData.GetUnlockLevelIndexForPowerup(PowerUpType::VisitorsPatience);
    // The unlocking level itself counts: with an unlock index of 5 the button is hidden at index 4
    // and shown at 5.
    powerupView->GetNode().SetActive(PlayerData::Instance().CurrentLevelIndex() >= unlockIndex);
  }
  // Once at a time: a handler added on every Show would run once per level played.
  timeWarning_.Clear();
  if (LevelManager* level = GameManager::Instance().GetLevelManager()) {
    timeWarning_.Add(level->onWin, [this] { DisableTimeOverIndicator(); });
    timeWarning_.Add(level->onLose, [this] { DisableTimeOverIndicator(); });
    timeWarning_.Add(level->onTimeCritical, [this] { TryActivateTimeOverIndicator(); });
  }
}

void GameHUD::TryActivateTimeOverIndicator() {
  // An active warning is left alone, so a repeated event does not restart the fade in the middle
  // of a pulse.
  if (!timeOverIndicator || timeOverIndicator->ActiveSelf()) return;
  Node& indicator = *timeOverIndicator;
  // Used without a test, since BuildTimeWarning puts the group on this node.
  CanvasGroup& group = *indicator.GetComponent<CanvasGroup>();
  indicator.SetActive(true);
  TweenManager& tweens = Game::Current().Tweens();
  tweens.KillByTarget(&indicator);
  Sequence pulse = tweens.MakeSequence();
  pulse.Append(tweens.Fade(group, 1.f, TIME_WARNING_FADE_IN));
  // The endless pulse starts from a callback instead of being a step of the sequence, which can
  // then end normally. The group lives on the indicator's node, so testing the node's reference
  // first also covers the group.
  pulse.AppendCallback([&tweens, &group, ref = Ref<Node>(&indicator)] {
    if (!ref) return;
    // Swings between full and low alpha until it is killed. It needs the node as its own target,
    // because it runs apart from the sequence.
    tweens.Fade(group, TIME_WARNING_LOW_ALPHA, TIME_WARNING_PULSE).SetLoops(-1, LoopType::Yoyo).SetTarget(ref.Get());
  });
  pulse.SetTarget(&indicator);
}

void GameHUD::DisableTimeOverIndicator() {
  if (!timeOverIndicator) return;
  Node& indicator = *timeOverIndicator;
  // The tweens end first, or the pulse would go on writing the alpha that is reset below. The
  // check covers calls made while no game is running.
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(&indicator);
  indicator.SetActive(false);
  // The next warning fades in from the present alpha, so it has to start again from zero.
  if (auto* group = indicator.GetComponent<CanvasGroup>()) group->alpha = 0.f;
  for (size_t i = 0; i < indicator.ChildCount(); ++i)
    if (auto* image = indicator.Child(i).GetComponent<Image>()) image->color = {1, 1, 1, 1};
}

float GameHUD::TimeOverIndicatorAlpha() const {
  if (!timeOverIndicator) return 0.f;
  const auto* group = timeOverIndicator->GetComponent<CanvasGroup>();
  return group ? group->alpha : 0.f;
}

// Raises the goals, the clock and the visitors' counter together, changing draw order and layer as
// a pair. The pause and powerup buttons hang on the root node, outside these canvases, and keep
// their place.
void GameHUD::HighlightLevelHUD(bool highlight) {
  for (Node* canvas : {levelGoalCanvas.Get(), levelTimerCanvas.Get(), visitorsCounterCanvas.Get()}) {
    if (!canvas) continue;
    canvas->SetDrawOrder(highlight ? ScreenOrder::HUD_RAISED : ScreenOrder::HUD_LOWERED);
    canvas->SetLayer(highlight ? ScreenLayer::HUD_HIGHLIGHT : 0);
  }
}

void GameHUD::UpdateGoalsView(int count, LevelEventType type) {
  if (goalsView) goalsView->UpdateGoalsView(count, type);
}

void GameHUD::AddToGoalViewValue(int addValue, LevelEventType type) {
  if (goalsView) goalsView->AddToGoalViewValue(addValue, type);
}

void GameHUD::LateUpdate(float dt) {
  AnimatedPopup::LateUpdate(dt);
  // The reception's counter keeps its text; this is where it is seen.
  if (visitorsCounter && visitorsCounterText) visitorsCounterText->text = visitorsCounter->counterText;
}

// The handlers capture this object and the level may live longer, so both groups are dropped
// before the base class finishes. The endless pulse is stopped here too, as it would not end by
// itself.
void GameHUD::OnDestroy() {
  timeWarning_.Clear();
  levelViews_.Clear();
  if (timeOverIndicator && Game::HasCurrent()) Game::Current().Tweens().KillByTarget(timeOverIndicator.Get());
  AnimatedPopup::OnDestroy();
}

}  // namespace pawlish
