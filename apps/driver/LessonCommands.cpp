/*
 * Reports the current lesson step as JSON and passes on taps that belong to no particular button.
 * Snapshot combines the step from TutorialManager with what TutorialPanel has on screen, and
 * scales pixels to points. WaitsForScreenTap decides whether a blocked touch counts, and TapScreen
 * then delivers it.
 */
#include "apps/driver/LessonCommands.h"

#include <cmath>

#include "game/app/HeadlessGame.h"
#include "game/app/InputUtils.h"
#include "game/core/EnumTable.h"
#include "game/progress/PlayerData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace pawlish {
namespace {

// One decimal is enough for screen positions: 12.34 becomes 12.3. Rounding as a double keeps the
// output short, since a float 12.3 widened afterwards would print as 12.300000190734863.
double Rounded(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

}  // namespace

Json LessonCommands::Snapshot(HeadlessGame& session) { return Snapshot(session.GetGame()); }

Json LessonCommands::Snapshot(Game& game, Vec2 pixelsPerPoint) {
  TutorialManager* manager = game.FindSceneSingleton<TutorialManager>();
  if (!manager || !manager->lessonsOn) return nullptr;
  Json out;
  const TutorialStep* step = manager->CurrentStep();
  out["block"] = manager->currentTutorialBlock ? Json(manager->currentTutorialBlock->tutorialBlockID) : Json(nullptr);
  out["step"] = manager->currentTutorialStepIndex;
  out["startAction"] = step ? Json(ToString(step->tutorialStepStartAction)) : Json(nullptr);
  out["endAction"] = step ? Json(ToString(step->tutorialStepEndAction)) : Json(nullptr);
  // True when there is a current step that the manager is not showing yet, whereas "showing" below
  // asks the panel.
  out["waiting"] = step && !manager->StepShowing();
  TutorialPanel* panel = manager->tutorialPanel.Get();
  out["showing"] = panel && panel->Showing();
  const auto x = [&](float pixels) { return Rounded(pixels / pixelsPerPoint.x); };
  const auto y = [&](float pixels) { return Rounded(pixels / pixelsPerPoint.y); };
  Json spots = Json::array();
  // Without a panel the list stays empty, "bubble" and "hand" are null, and "screen" is left out
  // altogether.
  if (panel)
    for (const auto& spot : panel->ShownSpots())
      spots.push_back(Json{{"target", ToString(spot.target)},
                           {"rect", {x(spot.screenMin.x), y(spot.screenMin.y), x(spot.screenSize.x), y(spot.screenSize.y)}}});
  out["spotlights"] = spots;
  const auto bubble = panel ? panel->BubbleOnScreen() : std::nullopt;
  out["bubble"] = bubble ? Json{x(bubble->min.x), y(bubble->min.y), x(bubble->size.x), y(bubble->size.y)} : Json(nullptr);
  const std::optional<Vec2> tip = panel ? panel->HandTip() : std::nullopt;
  out["hand"] = tip ? Json{x(tip->x), y(tip->y)} : Json(nullptr);
  if (panel) {
    const Vec2 screen = panel->ScreenSize();
    out["screen"] = {x(screen.x), y(screen.y)};
  }
  out["completed"] = PlayerData::Instance().CompletedTutorialBlocks();
  return out;
}

void LessonCommands::TapScreen(HeadlessGame& session) {
  Game& game = session.GetGame();
  // The tap takes one route or the other, never both, so a single finger cannot count twice.
  if (InputUtils* input = game.GetScene().Root().GetComponentInChildren<InputUtils>()) {
    input->OnFingerLifted();
    return;
  }
  if (TutorialManager* manager = game.FindSceneSingleton<TutorialManager>()) manager->onScreenTap();
}

bool LessonCommands::WaitsForScreenTap(Game& game) {
  TutorialManager* manager = game.FindSceneSingleton<TutorialManager>();
  const TutorialStep* step = manager ? manager->CurrentStep() : nullptr;
  // A step implies a manager, so testing `step` first also guards the call on `manager`.
  return step && manager->StepShowing() && step->tutorialStepEndAction == TutorialStepEndAction::ScreenClicked;
}

void LessonCommands::TapScreenIfLessonWaits(HeadlessGame& session) {
  if (WaitsForScreenTap(session.GetGame())) TapScreen(session);
}

}  // namespace pawlish
