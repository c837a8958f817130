// The second chance after a loss, and the level's private copy of its authored record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LevelFixture.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {
namespace {

// Lets a level run out of time, calls StartSecondChance and checks what restarts, what is kept and
// which visitors are still to come. LoseOnTime is the shared way there and ends with the game
// paused, the state each case starts its second chance from. The extra visitors join those still
// pending in reception->timedVisitors, with times counted from a reception clock set back to 0.
// Play changes level->levelData, a copy, and the authored entry in the configuration has to stay
// as it was.
class SecondChanceTest : public LevelFixture {
 protected:
  // A 120 s level with a 60 s second chance, lost on time with some progress made.
  void LoseOnTime() {
    Play();
    level->SendLevelEvent(LevelEventType::SERVE_CLIENTS, 2);
    level->SendLevelEvent(LevelEventType::LOSE_CLIENT, 1);
    level->levelStats.Coins.SetValue(40);
    level->levelStats.Likes.SetValue(3);
    level->levelStats.Smiles.SetValue(1);
    // One second more than the 120 s limit, so the clock has surely run out; the loss then waits
    // for the emotion to finish.
    Seconds(121.0f);
    FinishEmotion();
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures in
    // that test may stem from here.
    ASSERT_TRUE(GameManager::Pause());
  }
  std::vector<float> TimedAppearTimes() const {
    std::vector<float> times;
    for (const auto& v : reception->timedVisitors) times.push_back(v.appearTime);
    return times;
  }
};

TEST_F(SecondChanceTest, AfterATimeOutAboutTheExtraTimeIsLeftWithLimitsRestartedAndProgressKept) {
  // Two of five clients served and one of three lost leave both goals undecided, so the clock
  // alone ends this level.
  UseLevel(MakeLevel({LevelEventType::SERVE_CLIENTS, 5}, {{LevelEventType::LOSE_CLIENT, 3}}));
  LoseOnTime();
  Manager().StartSecondChance();

  // The remaining time is compared with a tolerance of two frames, because the clock moves in
  // whole frames and can pass the limit slightly.
  EXPECT_NEAR(level->maxTime - level->currentTime, 60.0f, 2 * DT);
  // The limit goes from one lost client back to 0, while the main goal below keeps its 2.
  EXPECT_EQ(level->AdditionalGoals()[0].currentValue, 0);
  EXPECT_EQ(level->MainGoal().currentValue, 2);
  EXPECT_EQ(level->levelStats.Coins.Value(), 40);
  EXPECT_EQ(level->levelStats.Likes.Value(), 3);
  EXPECT_EQ(level->levelStats.Smiles.Value(), 1);
  EXPECT_FALSE(level->secondTryAvailable);
  EXPECT_EQ(reception->patienceResets, 1);
  EXPECT_TRUE(reception->visitorSpawningStarted);
  EXPECT_TRUE(petSounds->levelStarted);
  EXPECT_FALSE(GameManager::Pause());

  Seconds(59.0f);
  EXPECT_TRUE(level->InGame());
  Seconds(1.0f);
  EXPECT_FALSE(level->InGame());
  FinishEmotion();
  EXPECT_EQ(screenRequests, (std::vector<std::string>{"GoalsNotReachedSecondChance", "GoalsNotReachedLose"}))
      << "no second chance is offered twice";
  EXPECT_FALSE(GameManager::Pause()) << "a loss with no second chance left unloads the level";
  // The 40 coins survived the first loss; they are dropped only when the level is unloaded.
  EXPECT_EQ(level->levelStats.Coins.Value(), 0);
}

TEST_F(SecondChanceTest, WithoutAuthoredExtraVisitorsThreeCopiesOfMainVisitorsComeAt1And4And16Seconds) {
  LoseOnTime();
  // Taken by value before the second chance starts, so the comparison does not depend on what that
  // call does to the level's list.
  const std::vector<VisitorEntity> mainVisitors = level->levelData.visitors;
  Manager().StartSecondChance();

  const auto& extra = level->levelData.secondChanceVisitors;
  ASSERT_EQ(extra.size(), 3u);
  const float expected[] = {1.0f, 4.0f, 16.0f};
  for (size_t i = 0; i < extra.size(); ++i) {
    EXPECT_FLOAT_EQ(extra[i].appearTime, expected[i]);
    // Only the type and the services are compared, since the appear times are replaced by 1, 4 and
    // 16.
    const bool copiesAMainVisitor = std::any_of(mainVisitors.begin(), mainVisitors.end(), [&](const VisitorEntity& v) {
      return v.visitorType == extra[i].visitorType && *v.services == *extra[i].services;
    });
    EXPECT_TRUE(copiesAMainVisitor) << i;
  }
  // The three main visitors never came: their waits have run out, so they stay ahead.
  EXPECT_EQ(reception->visitorsToSpawn, 6);
  // Three pending visitors and three copies make six; the list must be sorted because its head
  // holds back all behind it.
  const auto times = TimedAppearTimes();
  ASSERT_EQ(times.size(), 6u);
  EXPECT_EQ(std::vector<float>(times.end() - 3, times.end()), (std::vector<float>{1.0f, 4.0f, 16.0f}));
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

  // Playing the level again makes three new ones rather than reusing the old.
  Manager().Quit();
  LoseOnTime();
  // A new play starts from the authored level, which has no extra visitors, so the three made
  // before are gone.
  EXPECT_TRUE(level->levelData.secondChanceVisitors.empty());
  Manager().StartSecondChance();
  EXPECT_EQ(level->levelData.secondChanceVisitors.size(), 3u);
}

TEST_F(SecondChanceTest, AuthoredExtraVisitorsComeAsAuthoredAndPendingOnesKeepTheirRemainingWait) {
  LevelData authored = MakeLevel({LevelEventType::SERVE_CLIENTS, 5});
  authored.visitors.resize(1);
  authored.visitors[0].appearTime = 130.0f;  // still due when the clock runs out
  VisitorEntity extra;
  extra.appearTime = 5.0f;
  extra.visitorType = VisitorType::Stacy;
  authored.secondChanceVisitors = {extra};
  UseLevel(authored);
  LoseOnTime();
  // Read before StartSecondChance, which sets this clock to 0; the pending visitor's remaining
  // wait can only be worked out from the old value.
  const float receptionTime = reception->currentTime;
  Manager().StartSecondChance();

  ASSERT_EQ(reception->timedVisitors.size(), 2u);
  EXPECT_EQ(reception->timedVisitors[0].visitorType, VisitorType::Stacy);
  // With the clock near 120 s, about 10 of the 130 s are left, so the extra visitor at 5 s is
  // sorted ahead of the pending one.
  EXPECT_FLOAT_EQ(reception->timedVisitors[1].appearTime, 130.0f - receptionTime);
  EXPECT_EQ(reception->currentTime, 0.0f);
  EXPECT_EQ(UI().visitorsCounter->counterText, "0/2");
}

TEST_F(SecondChanceTest, ALevelWithoutVisitorsLogsAnErrorAndAddsNone) {
  LevelData authored = MakeLevel({LevelEventType::SERVE_CLIENTS, 5});
  authored.visitors.clear();
  UseLevel(authored);
  LoseOnTime();
  Manager().StartSecondChance();

  EXPECT_TRUE(Log::Contains("no visitors to copy"));
  EXPECT_TRUE(level->levelData.secondChanceVisitors.empty());
  EXPECT_TRUE(reception->timedVisitors.empty());
  EXPECT_TRUE(level->InGame()) << "the extra time is still given";
}

TEST_F(SecondChanceTest, PlayLeavesTheAuthoredLevelUnchanged) {
  // The whole record is written out before play, so a change in a nested list would show in the
  // final comparison as well.
  const Json before = WriteRecord(Config().mainLevelsSet.levelsOrder[0]);
  LoseOnTime();
  Manager().StartSecondChance();
  // The private copy's lists are its own, not shared with the authored entries.
  level->levelData.visitors[0].services->push_back(ServiceType::GROOMING2);
  // These lists are reached through a pointer-like member, so a copy that shared them would carry
  // this write into the authored level.
  level->levelData.visitors[0].patienceDurations->at(0) = 1.0f;
  reception->timedVisitors[0].appearTime = -99.0f;
  // Longer than the 60 s of extra time, so the second loss and the unloading are covered by the
  // comparison too.
  Seconds(70.0f);
  FinishEmotion();

  EXPECT_EQ(WriteRecord(Config().mainLevelsSet.levelsOrder[0]), before);
}

}  // namespace
}  // namespace pawlish
