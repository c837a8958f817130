/*
 * Checks the goal display: count text, icon, progress bar and the checkmark for a goal that is
 * met. The fixture puts a GoalsView and its MainGoalView on one node and wires them to children of
 * that node. A test calls Setup with a goal, feeds it new counts through UpdateGoalsView and ticks
 * the game, since the bar and the checkmark are animated over time.
 */
#include "game/ui/GoalsView.h"

#include "game/ui/MainGoalView.h"
#include "hud/HudFixture.h"

namespace pawlish {
namespace {

class GoalsViewTest : public HudFixture {
 protected:
  GoalsViewTest() {
    Node& node = game.GetScene().Root().AddChild("Goals");
    goals = &node.AddComponent<GoalsView>();
    main = &node.AddComponent<MainGoalView>();
    main->goalIcon = &node.AddChild("Icon").AddComponent<Image>();
    main->goalProgress = &node.AddChild("Progress").AddComponent<Text>();
    main->goalProgressBar = &node.AddChild("Bar").AddComponent<Image>();
    // EARN_COINS is listed twice so that the lookup has a duplicate to choose from. GET_SMILES has
    // no entry, and its icon comes back as an empty string.
    main->goalViewVariants = {{LevelEventType::SERVE_CLIENTS, "served.svg", "served_bar.svg"},
                              {LevelEventType::EARN_COINS, "coin.svg", "coin_bar.svg"},
                              {LevelEventType::EARN_COINS, "second.svg", "second_bar.svg"}};
    goals->mainGoalView = main;
    goals->completeCheckmark = &node.AddChild("Checkmark");
  }
  static LevelGoal Goal(LevelEventType type, int target, int current = 0) {
    LevelGoal goal(LevelGoalData{type, target});
    goal.currentValue = current;
    return goal;
  }
  Node& Checkmark() { return *goals->completeCheckmark; }

  GoalsView* goals = nullptr;
  MainGoalView* main = nullptr;
};

TEST_F(GoalsViewTest, SetupShowsTheGoalWithItsVariantAndHidesTheCheckmark) {
  goals->Setup(Goal(LevelEventType::EARN_COINS, 250, 40));
  EXPECT_EQ(main->goalIcon->picture, "coin.svg");  // the first variant of the kind
  EXPECT_EQ(main->goalProgressBar->picture, "coin_bar.svg");
  EXPECT_EQ(main->goalProgress->text, "40/250");
  EXPECT_FALSE(Checkmark().ActiveSelf());
  EXPECT_EQ(Checkmark().LocalScale().x, 0.f);

  // Events of another kind leave the display alone.
  goals->AddToGoalViewValue(5, LevelEventType::SERVE_CLIENTS);
  goals->UpdateGoalsView(9, LevelEventType::GET_LIKES);
  EXPECT_EQ(main->goalProgress->text, "40/250");
  EXPECT_EQ(main->GetIcon(LevelEventType::GET_SMILES), "");
}

TEST_F(GoalsViewTest, OverTheTargetShowsTheCountWithAFullBarAndOneCheckmark) {
  goals->Setup(Goal(LevelEventType::SERVE_CLIENTS, 10));
  Seconds(0.5f);
  // An empty bar keeps its minimum width instead of shrinking to nothing.
  EXPECT_FLOAT_EQ(main->BarWidth(), main->minProgressWidth);

  goals->UpdateGoalsView(5, LevelEventType::SERVE_CLIENTS);
  Seconds(0.5f);
  // The width grows linearly between the two limits: 5 of 10 gives 34 + 0.5 * 316 = 192.
  EXPECT_FLOAT_EQ(main->BarWidth(), 34.f + 0.5f * (350.f - 34.f));
  EXPECT_FALSE(Checkmark().ActiveSelf());

  goals->UpdateGoalsView(12, LevelEventType::SERVE_CLIENTS);
  EXPECT_EQ(main->goalProgress->text, "12/10");
  EXPECT_TRUE(Checkmark().ActiveSelf());
  EXPECT_TRUE(goals->showingCompleted);
  Seconds(MainGoalView::BAR_SECONDS + 2 * DT);
  // The bar stops at its maximum of 350. Carried on in proportion, 12 of 10 would give 34 + 1.2 *
  // 316 = 413.2.
  EXPECT_FLOAT_EQ(main->BarWidth(), main->maxProgressWidth);
  EXPECT_FLOAT_EQ(main->goalProgressBar->fillAmount, 1.f);

  // The rock ends upright at full size.
  Seconds(2.f);
  EXPECT_FLOAT_EQ(Checkmark().LocalScale().x, 1.f);
  EXPECT_NEAR(Checkmark().LocalRotation(), 0.f, 1e-4f);

  // Once per setup: a later count does not start the animation again; a new setup hides it.
  goals->UpdateGoalsView(13, LevelEventType::SERVE_CLIENTS);
  EXPECT_NEAR(Checkmark().LocalRotation(), 0.f, 1e-4f);
  goals->Setup(Goal(LevelEventType::SERVE_CLIENTS, 10));
  EXPECT_FALSE(Checkmark().ActiveSelf());
  EXPECT_FALSE(goals->showingCompleted);
}

TEST_F(GoalsViewTest, ATargetOfZeroIsAFullBarNotADivisionByZero) {
  goals->Setup(Goal(LevelEventType::SERVE_CLIENTS, 0));
  Seconds(0.5f);
  EXPECT_EQ(main->goalProgress->text, "0/0");
  // There is no share to compute here, as 0/0 in floats is not a number. The goal counts as
  // filled, so the bar has its maximum width, not the minimum.
  EXPECT_FLOAT_EQ(main->BarWidth(), main->maxProgressWidth);
}

}  // namespace
}  // namespace pawlish
