// The shipped lessons: they load whole, every step fits its bubble, and a lesson taught inside a
// level has a visitor that may come while it runs (ordinary visitors wait for the lesson).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/progress/FakeClockGame.h"
#include "game/tutorial/TutorialData.h"

namespace pawlish {
namespace {

class TutorialContentTest : public FakeClockGame {};

TEST_F(TutorialContentTest, EveryLessonLoadsFitsItsBubbleAndCanMeetItsVisitor) {
  Log::SetEchoToStderr(false);
  Log::Clear();
  const TutorialData data = TutorialData::Load();
  for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find("tutorial.json"), std::string::npos) << line.text;
  ASSERT_GE(data.tutorialBlocks.size(), 8u);
  std::set<std::string> ids;
  for (const TutorialBlock& block : data.tutorialBlocks) {
    EXPECT_TRUE(ids.insert(block.tutorialBlockID).second) << "twice: " << block.tutorialBlockID;
    bool waitsForVisitor = false;
    for (const TutorialStep& step : block.tutorialSteps) {
      EXPECT_LE(step.narratorText.size(), 90u) << block.tutorialBlockID << "/" << step.tutorialStepID << " runs out of its bubble";
      waitsForVisitor |= step.tutorialStepStartAction == TutorialStepStartAction::VisitorCame ||
                         step.tutorialStepStartAction == TutorialStepStartAction::VisitorCameOrIsOnReception;
    }
    // The first step shows at once: a visitor target there would point at nothing.
    for (const SpotlightData& spot : block.tutorialSteps.front().spotlightDatas)
      EXPECT_NE(spot.objectToSpotlight, SpotlightableObject::Visitor) << block.tutorialBlockID;
    for (const Condition& condition : block.blockConditions) {
      if (condition.conditionType != ConditionType::Level || !waitsForVisitor) continue;
      const LevelData& level = GameManager::SelectLevel(std::stoi(condition.requiredValue) - 1);
      // Visitors come strictly in list order: the first one must be free to come.
      const bool mayCome = level.sectionsOccupiedFromStart > 0 ||
                           (!level.visitors.empty() && level.visitors.front().waitUntilReceptionIsEmpty);
      EXPECT_TRUE(mayCome) << block.tutorialBlockID << " waits for a visitor that a running lesson keeps out";
    }
  }
}

}  // namespace
}  // namespace pawlish
