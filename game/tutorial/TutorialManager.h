#pragma once
#include <functional>
#include <string>

#include "engine/anim/Scheduler.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/tutorial/TutorialData.h"

namespace pawlish {

class AssistantController;
class LevelManager;
class ReceptionController;
class TutorialPanel;
class UIManager;
class VisitorController;

// Per game, set before the scene is built: off, the game teaches nothing.
struct TutorialSwitch {
  bool lessonsOn = true;
};

// The lesson machine: finds the lesson whose conditions hold, shows its steps one by one on the
// panel, each after its start event and until its end event, and remembers finished lessons in
// the save record.  While a lesson runs, visitors and offers wait; during an in-level lesson
// the level clock stands still.
class TutorialManager : public Component {
 public:
  static constexpr float STEP_DELAY = 0.15f;
  static constexpr float LEVEL_BLOCK_DELAY = 0.5f;

  // The manager of the current game, or null.
  static TutorialManager* Find();

  // Subscribes to the level, the screens and the popups the lessons start from, then looks
  // for a lesson once.  The references are set before.
  void Install();
  void OnDestroy() override;

  void StartAppropriateTutorialBlock();
  void ResetCurrentTutorialData();
  void ShowNextTutorialStep();
  void ActivateCurrentStep();
  void PutCurrentStepOnStandBy();
  void FinishTutorialBlock();
  void MarkCurrentTutorialBlockAsCompleted();

  TutorialSituation Situation() const;
  const TutorialStep* CurrentStep() const;
  // The step is on the panel and waits for its end event (not for its start event).
  bool StepShowing() const { return stepShowing_; }
  // The visitor the steps talk about: the first one standing at a counter.
  VisitorController* TutorialVisitor() const;

  TutorialData tutorialData;
  Ref<TutorialPanel> tutorialPanel;
  const TutorialBlock* currentTutorialBlock = nullptr;
  int currentTutorialStepIndex = -1;
  Subscription currentStepStartEvent;
  Subscription currentStepEndEvent;
  Callback<> onReset;
  // The global tap anywhere on the screen, relayed by the app.
  Callback<> onScreenTap;
  // Off: every lesson counts as taught (tools that play levels without a teacher).
  bool lessonsOn = true;

  Ref<LevelManager> level;
  Ref<ReceptionController> reception;
  Ref<UIManager> ui;
  Ref<AssistantController> assistant;

 private:
  // The notification that ends a step of this kind; an empty subscription when the game has
  // nothing to listen to.
  Subscription ListenToEnd(TutorialStepEndAction action, std::function<void()> handler);
  // The notification to wait for before showing; empty when the step may show at once.
  Subscription ListenToStart(TutorialStepStartAction action, std::function<void()> handler);
  // A lesson of the main screen when a level starts, or of a level when the main screen is back.
  void DropLessonLeftBehind(bool leftLevel);
  void ActivateAfter(float seconds);
  void CancelPendingActivation();
  void SetFlags(bool stepActive, bool deliveriesBlocked);

  Subscriptions wired_;
  RoutineHandle pending_ = 0;
  bool stepShowing_ = false;
};

}  // namespace pawlish
