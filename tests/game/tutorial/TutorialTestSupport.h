/*
 * Builds lesson data in code and runs it in a headless game. Step and Block make the data, and
 * LessonGame boots the session, swaps its blocks into the tutorial manager and then plays levels,
 * advances frames and reports the lesson's state. Construct it first, then call Play, as the
 * constructor starts no level.
 */
#pragma once
// A real main scene that teaches the lessons a test gives it.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/app/HeadlessGame.h"
#include "game/app/MainScene.h"
#include "game/base/TutorialFlags.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/progress/PlayerData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace pawlish::testing_tutorial {

// The step's ID is the name of its end action, so two steps with the same end action share an ID.
inline TutorialStep Step(TutorialStepEndAction end, TutorialStepStartAction start = TutorialStepStartAction::None,
                         std::vector<SpotlightData> spots = {}, bool finalizer = false) {
  TutorialStep step;
  step.tutorialStepID = std::string(ToString(end));
  step.narratorActive = true;
  step.narratorText = "Hello";
  step.tutorialStepEndAction = end;
  step.tutorialStepStartAction = start;
  step.spotlightDatas = std::move(spots);
  step.tutorialBlockFinalizer = finalizer;
  return step;
}

inline TutorialBlock Block(std::string id, std::vector<Condition> conditions, std::vector<TutorialStep> steps) {
  TutorialBlock block;
  block.tutorialBlockID = std::move(id);
  block.blockConditions = std::move(conditions);
  block.tutorialSteps = std::move(steps);
  return block;
}

// An empty record leaves the playerData key out altogether, so the game starts as one without a
// save.
inline HeadlessOptions Teaching(std::string savedRecord = {}) {
  HeadlessOptions options;
  if (!savedRecord.empty()) options.prefs["playerData"] = std::move(savedRecord);
  return options;
}

class LessonGame {
 public:
  // The session must exist before the manager can be found in its scene. Resetting comes before
  // the swap, so no current step is left over from the blocks being replaced.
  explicit LessonGame(std::vector<TutorialBlock> blocks, HeadlessOptions options = Teaching()) : session(options) {
    Log::SetEchoToStderr(false);
    manager = MainScene::Find(session.GetGame())->tutorial.Get();
    manager->ResetCurrentTutorialData();
    manager->tutorialData.tutorialBlocks = std::move(blocks);
  }
  LevelManager& Level() { return *GameManager::Instance().GetLevelManager(); }
  TutorialPanel& Panel() { return *manager->tutorialPanel; }
  void Play(int index) {
    PlayerData::Instance().SetCurrentLevelIndex(index);
    Level().SetupLevel(GameManager::SelectLevel(index));
    Level().StartLevel();
  }
  // Takes the level from the given record instead of looking it up, while the index still goes
  // into the player data.
  void Play(int index, const LevelData& record) {
    PlayerData::Instance().SetCurrentLevelIndex(index);
    Level().SetupLevel(record);
    Level().StartLevel();
  }
  // Counts 60 frames to a second and adds a half to round to the nearest frame: 0.1 gives 6.5, cut
  // to 6 frames.
  void Seconds(float seconds) {
    for (int i = static_cast<int>(seconds * 60.f + 0.5f); i > 0; --i) session.Frame();
  }
  // Raises the manager's tap event directly, so no input or hit test is involved.
  void Tap() { manager->onScreenTap(); }
  int Step() const { return manager->currentTutorialStepIndex; }
  // True only if the manager and the global flag agree that a step is showing.
  bool Shown() const { return manager->StepShowing() && TutorialFlags::PanelShowing(); }

  HeadlessGame session;
  TutorialManager* manager = nullptr;
};

}  // namespace pawlish::testing_tutorial
