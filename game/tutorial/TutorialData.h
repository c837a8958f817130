#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "engine/scene/Geometry.h"
#include "game/tutorial/TutorialEnums.h"

namespace pawlish {

// What the conditions look at, read from the game when a lesson is looked for.
struct TutorialSituation {
  int levelNumber = 1;  // the player's level, counted from 1
  bool playing = false;
  bool upgradesPopupOpen = false;
  bool levelInitPopupOpen = false;
  bool locationsPopupOpen = false;
};

struct Condition {
  ConditionType conditionType = ConditionType::Level;
  std::string requiredValue;

  bool CheckCondition(const TutorialSituation& now) const;
};

struct SpotlightData {
  Vec2 spotlightRectSize{200, 200};
  // Authored for a 1920 × 1080 screen, y up.
  Vec2 spotlightOffset;
  SpotlightableObject objectToSpotlight = SpotlightableObject::Visitor;
};

struct TutorialStep {
  std::string tutorialStepID;
  bool narratorActive = false;
  std::string narratorText;
  float narratorXPosition = 0.5f;
  float narratorYPosition = 0.5f;
  bool narratorInversed = false;
  std::vector<SpotlightData> spotlightDatas;
  TutorialStepEndAction tutorialStepEndAction = TutorialStepEndAction::ScreenClicked;
  TutorialStepStartAction tutorialStepStartAction = TutorialStepStartAction::None;
  bool tutorialBlockFinalizer = false;
};

struct TutorialBlock {
  std::string tutorialBlockID;
  std::vector<TutorialStep> tutorialSteps;
  std::vector<Condition> blockConditions;
  bool closeAllUI = false;

  bool CheckConditions(const TutorialSituation& now) const;
  bool HasConditionOfType(ConditionType type) const;
};

// The lessons, in priority order.
struct TutorialData {
  std::vector<TutorialBlock> tutorialBlocks;

  // The first block whose conditions hold and that `completed` does not name; null if none.
  const TutorialBlock* TryGetTutorialBlock(const TutorialSituation& now,
                                           const std::function<bool(const std::string&)>& completed) const;

  // A broken entry is logged with its place in the file and left out; the rest still teach.
  static TutorialData Parse(const Json& document, const std::string& file = "tutorial.json");
  // content/tutorial.json; a missing or unreadable file is logged and teaches nothing.
  static TutorialData Load(const std::string& contentRelativePath = "tutorial.json");
};

}  // namespace pawlish
