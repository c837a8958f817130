// When the starter and winner packs are offered.
#include <gtest/gtest.h>

#include "game/progress/FakeClockGame.h"
#include "game/ui/ProgressRules.h"

namespace pawlish {
namespace {

// Asks ProgressRules directly whether a pack is on offer, with no popup involved; the answers
// follow from Config, the player's record and the fake clock, and the cases overwrite the values
// that they depend on.
class PackRulesTest : public FakeClockGame {};

TEST_F(PackRulesTest, TheStarterTimerStartsOnlyPastItsLevelAndTheLastChanceLastsItsWindow) {
  Config().starterPackAppearLevel = 6;
  // The index has to be greater than the configured level: 6 is not enough, 7 is.
  Player().SetCurrentLevelIndex(6);
  EXPECT_FALSE(ProgressRules::StarterPackAvailableForActivation());
  Player().SetCurrentLevelIndex(7);
  EXPECT_TRUE(ProgressRules::StarterPackAvailableForActivation());

  Config().starterPackLastChanceAvailabilityDuration = 24;
  Player().SetStarterPackTimerActivated(true);
  // Hours since the offer ended, in a window of 24: 3 lies inside it, 25 is too late, and -1 means
  // that the offer runs for another hour and can still be bought normally.
  const std::pair<double, bool> endedHoursAgo[] = {{3, true}, {25, false}, {-1, false}};
  for (const auto& [hours, lastChance] : endedHoursAgo) {
    Player().SetStarterPackOfferEndTime(Now().AddHours(-hours));
    EXPECT_EQ(ProgressRules::StarterPackLastChanceAvailable(), lastChance) << hours;
    EXPECT_EQ(ProgressRules::StarterPackAvailableForPurchase(), hours < 0) << hours;
  }
}

TEST_F(PackRulesTest, TheWinnerPackComesBackEveryFourLevelsExactly) {
  Config().winnerPackAppearLevel = 14;
  Config().winnerPackConsequentAppearOffset = 4;
  struct Case {
    int index, lastShown;
    bool offered;
  };
  // Past 14 the pack comes up first at 15, then exactly four after the last showing: 19 after 15,
  // 23 after 19. A distance of 5 (20 after 15) or 1 (16 after 15) offers nothing.
  const Case cases[] = {{14, 0, false}, {15, 0, true}, {19, 15, true}, {23, 19, true}, {20, 15, false}, {16, 15, false}};
  for (const Case& c : cases) {
    Player().SetCurrentLevelIndex(c.index);
    Player().SetWinnerPackLastShown(c.lastShown);
    EXPECT_EQ(ProgressRules::WinnerPackAvailable(), c.offered) << c.index << " after " << c.lastShown;
  }
}

}  // namespace
}  // namespace pawlish
