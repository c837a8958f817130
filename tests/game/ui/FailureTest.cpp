// A lost level's popups, the second chance for gems, and running out of lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"
#include "game/core/LevelGoalData.h"
#include "game/ui/GoalArt.h"
#include "game/ui/GoalsNotReachedPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/LevelFailedPopup.h"
#include "game/ui/OutOfLivesPopup.h"
#include "game/ui/SecondChancePopup.h"

namespace pawlish {
namespace {

class FailureTest : public ScreensFixture {
 protected:
  // The level's clock runs out with the main goal (3 clients) missed.
  void Lose() {
    Play();
    // Long enough to outlast the level's clock with no client served.
    Seconds(121.0f);
    FinishEmotion();
  }
};

TEST_F(FailureTest, TheGoalsSummaryCoversTheSecondChanceOfferForThreeSeconds) {
  Lose();
  ASSERT_EQ(Top(), "GoalsNotReachedPopup");
  // The offer must stay hidden under the summary, not merely lie beneath it on the stack.
  EXPECT_FALSE(UI().secondChancePopup->GetNode().ActiveSelf());
  EXPECT_TRUE(UI().goalsNotReachedPopup->mainGoalView.node->ActiveSelf());
  EXPECT_EQ(UI().goalsNotReachedPopup->mainGoalView.goalTargetText->text, "3");
  EXPECT_EQ(UI().MusicStateName(), "None");
  // The summary's three seconds plus a margin of 0.1 s.
  Seconds(3.1f);
  ASSERT_EQ(Top(), "SecondChancePopup");
  SecondChancePopup& offer = *UI().secondChancePopup;
  EXPECT_EQ(offer.gemsCost, Config().continueGemCost);
  EXPECT_EQ(offer.visitorsCountView->text, "+3 clients") << "no authored visitors: three random ones";
  EXPECT_EQ(offer.secondsCountView->text, "+60 seconds");
}

TEST_F(FailureTest, GemsForTheSecondChanceAreTakenOnlyAfterTheOfferHasGoneAndOnlyOnce) {
  // With four gems above the price, a single charge leaves exactly 4, and a second charge would
  // show in the balance.
  Player().SetHardCurrency(Config().continueGemCost + 4);
  Lose();
  Seconds(3.5f);
  SecondChancePopup& offer = *UI().secondChancePopup;
  offer.SecondChance();
  offer.SecondChance();
  // Neither the payment nor the return to the level happens inside the tap. Both wait until the
  // offer has closed, which is what the Settle() below allows for.
  EXPECT_EQ(Player().HardCurrency(), Config().continueGemCost + 4);
  EXPECT_FALSE(level->InGame());
  Settle();
  EXPECT_EQ(Player().HardCurrency(), 4);
  EXPECT_TRUE(level->InGame());
  // The level gives one second chance, so using it must switch the flag off.
  EXPECT_FALSE(level->secondTryAvailable);
  EXPECT_FALSE(GameManager::Pause());
  EXPECT_TRUE(UI().popUpStack.empty());
}

TEST_F(FailureTest, TooFewGemsOpenTheShopOverTheOfferAndTakeNothing) {
  // One gem short is the closest balance that must still be refused.
  Player().SetHardCurrency(Config().continueGemCost - 1);
  Lose();
  Seconds(3.5f);
  UI().secondChancePopup->SecondChance();
  EXPECT_EQ(Top(), "ShopPopup");
  EXPECT_EQ(Player().HardCurrency(), Config().continueGemCost - 1);
  // Stands in for a purchase made in the shop. The offer underneath has to judge the new balance,
  // not the one it opened with.
  Player().SetHardCurrency(Config().continueGemCost);
  UI().ClosePopUp();
  Settle();
  EXPECT_EQ(Top(), "SecondChancePopup");
  EXPECT_TRUE(UI().secondChancePopup->SecondChanceCanBeBought());
}

TEST_F(FailureTest, RefusingTheOfferLeadsToTheLevelFailedPopupAndItsRoads) {
  Lose();
  Seconds(3.5f);
  UI().secondChancePopup->ExitSecondChance();
  Settle();
  ASSERT_EQ(Top(), "LevelFailedPopup");
  EXPECT_EQ(UI().levelFailedPopup->mainGoalView.mainGoalTextView->text, "<color=red>0</color>/3");

  // Read after the loss, so the comparison below shows that Retry() itself takes no life.
  const int lives = Player().Lives();
  UI().levelFailedPopup->Retry();
  Settle();
  EXPECT_EQ(Top(), "InitLevelPopup") << "lives left: back to the level start";
  EXPECT_EQ(Player().Lives(), lives);
}

// The level failed popup says why the level was lost, marks each goal reached or missed, and sets
// the goals that show as one centred row.
TEST_F(FailureTest, TheLevelFailedPopupGivesTheReasonAndMarksEachGoal) {
  using Goal = std::pair<LevelEventType, std::pair<int, int>>;  // kind, current / target
  struct Case {
    const char* what;
    Goal main;
    std::vector<Goal> limits;
    float secondsPlayed;  // of 120
    const char* reason;
  };
  // The reason depends on the goals and the clock together. With the main goal missed, 120.5 of
  // 120 seconds means time ran out and 50 means the clients left. With the goal reached, the
  // broken limit is named: a limit breaks on reaching its target, so 3 of 3 is broken and 0 of 2
  // is kept.
  const Case cases[] = {
      {"clock ran out, goal missed", {LevelEventType::SERVE_CLIENTS, {1, 3}}, {}, 120.5f, "Time ran out!"},
      {"last client gone, goal missed", {LevelEventType::EARN_COINS, {20, 45}}, {}, 50.f, "All the clients have gone"},
      {"goal reached, a limit broken",
       {LevelEventType::GET_LIKES, {4, 4}},
       {{LevelEventType::LOSE_CLIENT, {3, 3}}, {LevelEventType::DROP_ITEMS, {0, 2}}},
       40.f,
       "Too many clients left unserved"},
  };
  LevelFailedPopup& popup = *UI().levelFailedPopup;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI().ClearStack();
    // The lost state is written straight into the level instead of being played, and must be
    // complete before the popup is shown.
    level->currentMainGoal = LevelGoal(LevelGoalData{c.main.first, c.main.second.second});
    level->currentMainGoal.currentValue = c.main.second.first;
    level->currentAdditionalGoals.clear();
    for (const Goal& g : c.limits) {
      level->currentAdditionalGoals.emplace_back(LevelGoalData{g.first, g.second.second});
      level->currentAdditionalGoals.back().currentValue = g.second.first;
    }
    level->maxTime = 120.f;
    level->currentTime = c.secondsPlayed;
    UI().ShowPopUp(popup);
    Settle();

    EXPECT_EQ(popup.reasonText->text, c.reason);
    const bool reached = c.main.second.first >= c.main.second.second;
    EXPECT_EQ(popup.mainGoalView.iconView->picture, GoalArt::Icon(c.main.first));
    EXPECT_EQ(popup.mainGoalView.markView->picture,
              reached ? LevelFailedPopup::REACHED_SPRITE : LevelFailedPopup::NOT_REACHED_SPRITE);
    // The row: the main goal, then each limit of the level, centred and clear of each other.
    std::vector<std::pair<float, float>> row = {
        {popup.mainGoalView.node->LocalPosition().x, popup.mainGoalView.node->GetComponent<UIRect>()->size.x}};
    // The popup holds views for goal kinds that this level may lack. Those must be hidden, and
    // they are left out of the row so that they cannot affect the spacing.
    for (const auto& view : popup.additionalGoalViews) {
      const auto limit = std::find_if(c.limits.begin(), c.limits.end(), [&](const Goal& g) { return g.first == view.goalType; });
      EXPECT_EQ(view.node->ActiveSelf(), limit != c.limits.end()) << ToString(view.goalType);
      if (limit == c.limits.end()) continue;
      // Limits are marked the opposite way to the main goal: staying below the target earns the
      // reached sprite, and meeting it the other one.
      EXPECT_EQ(view.iconView->picture, limit->second.first < limit->second.second ? view.reachedSprite : view.notReachedSprite)
          << ToString(view.goalType);
      row.emplace_back(view.node->LocalPosition().x, view.node->GetComponent<UIRect>()->size.x);
    }
    // Pairs sort by position first, which puts neighbours side by side for the overlap check
    // whatever order the views are stored in.
    std::sort(row.begin(), row.end());
    for (size_t i = 1; i < row.size(); ++i)
      EXPECT_LE(row[i - 1].first + row[i - 1].second / 2, row[i].first - row[i].second / 2) << "goals overlap";
    const float left = row.front().first - row.front().second / 2, right = row.back().first + row.back().second / 2;
    // Edges that mirror each other add up to zero, for example -150 and 150, so the sum measures
    // how far the row is off centre.
    EXPECT_NEAR(left + right, 0.f, 1.f) << "the row sits in the middle";
  }
}

TEST_F(FailureTest, OutOfLivesClosesItselfWhenALifeComesAndAnAdvertGivesExactlyOne) {
  // Running out of lives opens the popup only on the main screen, so the player has to be there
  // before the lives drop.
  UI().ToMainScreenNoChecks();
  Player().SetLives(0);
  // Checked without running a frame: the change of lives opens the popup directly.
  ASSERT_EQ(Top(), "OutOfLivesPopup") << "lives dropping to 0 on the main screen";
  OutOfLivesPopup& popup = *UI().outOfLivesPopup;
  Settle();
  EXPECT_EQ(popup.hcRefillButtonText->text, "Refill all<br><sprite=0> " + std::to_string(Config().gemsToRegenerateAllLives));

  ads->watchedToTheEnd = false;
  popup.OnAdRefill();
  Settle();
  EXPECT_EQ(Player().Lives(), 0) << "a skipped advert gives nothing";
  EXPECT_EQ(Top(), "OutOfLivesPopup");

  ads->watchedToTheEnd = true;
  popup.OnAdRefill();
  Settle();
  EXPECT_EQ(Player().Lives(), 1);
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_FALSE(popup.GetNode().ActiveSelf());
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());

  // A life regenerating while it is open closes it too.
  Player().SetLives(0);
  ASSERT_EQ(Top(), "OutOfLivesPopup");
  Settle();
  // One second beyond a full regeneration period, so at least one life is due.
  static_cast<FakeDeviceClock&>(game.Clock()).AdvanceSeconds(Player().LifeRegenerationSeconds() + 1);
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_GE(Player().Lives(), 1);
}

TEST_F(FailureTest, TheGemsRefillWithExactlyThePriceLeavesNoGemsAndFullLives) {
  UI().ToMainScreenNoChecks();
  // A balance equal to the price must be accepted, and any charge other than the exact price would
  // leave a remainder other than zero.
  Player().SetHardCurrency(Config().gemsToRegenerateAllLives);
  Player().SetLives(0);
  Settle();
  UI().outOfLivesPopup->OnGemsRefill();
  Settle();
  EXPECT_EQ(Player().HardCurrency(), 0);
  EXPECT_EQ(Player().Lives(), Player().MaxLivesCount());
  EXPECT_TRUE(UI().popUpStack.empty());
}

TEST_F(FailureTest, LivesDroppingToZeroDuringALevelOpenNothing) {
  Play();
  // The same drop that opens the popup on the main screen must not interrupt a level in progress.
  Player().SetLives(0);
  EXPECT_TRUE(UI().popUpStack.empty());
}

}  // namespace
}  // namespace pawlish
