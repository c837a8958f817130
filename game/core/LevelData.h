#pragma once
#include <vector>

#include "game/core/LevelGoalData.h"
#include "game/core/VisitorEntity.h"

namespace pawlish {

// One authored level.  The authoring operations normalise content in the tools; play never
// calls them.
struct LevelData {
  LevelGoalData mainGoal;
  std::vector<LevelGoalData> additionalGoals;
  float timeLimit = 120.0f;
  int sectionsOccupiedFromStart = 0;
  std::vector<VisitorEntity> visitors;  // by appearTime, ascending
  float secondChanceTime = 60.0f;
  // Empty: a second chance makes its own visitors.
  std::vector<VisitorEntity> secondChanceVisitors;
  // Carried for the content tools; the game does not read them.
  bool spawner1Interaction = false;
  bool spawner1View = true;
  bool spawner2Interaction = false;
  bool spawner2View = true;
  bool spawner3Interaction = false;
  bool spawner3View = true;

  // Both visitor lists by appearTime; equal times keep their authored order.
  void SortVisitorsByTime();
  void SetMainVisitorsDefaultPatience();
  void SetAdditionalVisitorsDefaultPatience();

  template <class V>
  void Fields(V& v) {
    v("mainGoal", mainGoal);
    v("additionalGoals", additionalGoals);
    v("timeLimit", timeLimit);
    v("sectionsOccupiedFromStart", sectionsOccupiedFromStart);
    v("visitors", visitors);
    v("secondChanceTime", secondChanceTime);
    v("secondChanceVisitors", secondChanceVisitors);
    v("spawner1Interaction", spawner1Interaction);
    v("spawner1View", spawner1View);
    v("spawner2Interaction", spawner2Interaction);
    v("spawner2View", spawner2View);
    v("spawner3Interaction", spawner3Interaction);
    v("spawner3View", spawner3View);
  }
};

}  // namespace pawlish
