// What an order accepts from the hands, what each delivery pays, and when likes and smiles come.
#include <gtest/gtest.h>

#include "ReceptionFixture.h"
#include "game/level/PaymentValue.h"

namespace pawlish {
namespace {

// Checks an order at two depths. Some cases build an Order by hand, fill the hands with Hold and
// read what UpdateWith accepts, or call PaymentValue on a hand-made delivery; others run a whole
// level through PlayVisitors, Arrived and Deliver and read its statistics and events. The expected
// amounts rest on the prices set in the ReceptionFixture constructor, so a change there changes
// the numbers here. A case that plays several levels in a loop quits each one before the next.
class OrderTest : public ReceptionFixture {};

TEST_F(OrderTest, TwoFoodPacketsForOneOrderedFoodGiveOneTheLeftHandsAndKeepTheOther) {
  Order order(Visitor(0.0f, {ItemType::FOOD, ItemType::ITEM_3}));
  Item& left = MakeItem(ItemType::FOOD);
  Item& right = MakeItem(ItemType::FOOD);
  // Hold fills the left hand first, so the accepted list can be compared by pointer with left
  // rather than just by item type.
  Hold({&left, &right});
  const auto accepted = order.UpdateWith(*hands);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(*accepted, (std::vector<Carriable*>{&left}));
  // Only one FOOD entry was open, so {FOOD, ITEM_3} shrinks to {ITEM_3}; the second packet ticks
  // off nothing and the order stays open.
  EXPECT_EQ(order.orderedItems, (std::vector<ItemType>{ItemType::ITEM_3}));
  EXPECT_FALSE(order.Completed());
}

TEST_F(OrderTest, APetIsAcceptedOnlyOfItsKindWithExactlyTheOrderedServices) {
  using S = ServiceType;
  struct Case {
    const char* what;
    AnimalType kind;
    std::vector<S> applied;
    bool accepted;
  };
  const Case cases[] = {
      {"both services, in another order", AnimalType::DOG1, {S::GROOMING1, S::BATH}, true},
      {"one service short", AnimalType::DOG1, {S::BATH}, false},
      {"one service too many", AnimalType::DOG1, {S::BATH, S::GROOMING1, S::GROOMING2}, false},
      {"another kind of pet", AnimalType::CAT1, {S::BATH, S::GROOMING1}, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh order and emptied hands, or a pet held since the case before could be
    // offered along with the new one.
    Order order(Visitor(0.0f, {}, AnimalType::DOG1, {S::BATH, S::GROOMING1}));
    hands->Clear();
    Hold({&Pet(c.kind, c.applied)});
    // A refused pet still yields a result, an empty list. That differs from the closed order
    // below, where the result itself is false, so callers must tell the two apart.
    EXPECT_EQ(order.UpdateWith(*hands)->size(), c.accepted ? 1u : 0u) << c.what;
    EXPECT_EQ(order.Completed(), c.accepted) << c.what;
  }
  Order itemsOnly(Visitor(0.0f, {ItemType::ITEM_1}));
  EXPECT_TRUE(itemsOnly.animalReceived) << "an order without a pet never waits for one";
  itemsOnly.enabledForCompletion = false;
  EXPECT_FALSE(itemsOnly.UpdateWith(*hands)) << "a closed order takes nothing";
}

// The level wires the hands: a station gets the pet a waiting order needs, and a discard counts.
TEST_F(OrderTest, TheLevelChoosesThePetForAStationAndCountsWhatTheHandsDiscard) {
  PlayVisitors({Visitor(0.0f, {}, AnimalType::DOG1, {ServiceType::BATH})}, 1);
  Arrived(*counterA);
  Animal& cat = Pet(AnimalType::CAT1, {});
  Animal& dog = Pet(AnimalType::DOG1, {});
  // The cat goes to the left hand on purpose: taking the first pet found would return it, and only
  // a choice by the waiting order returns the dog.
  Hold({&cat, &dog});
  EXPECT_EQ(hands->TakePrioritizedAnimal(ServiceType::BATH), &dog) << "the ordered kind, though in the right hand";

  // Recording starts here so that nothing raised while the visitor arrived is counted with the
  // discard.
  RecordEvents();
  hands->DropItem(0);
  EXPECT_EQ(Events(LevelEventType::DROP_ITEMS).size(), 1u);
}

TEST_F(OrderTest, PaymentCutsEachServiceTermOnItsOwnAndThenAppliesTheMultiplier) {
  // Dog 5, BATH 10 and GROOMING1 8 + style 4 at 0.75, food 3: 5 + 7 + 9 + 3.
  const VisitorEntity order = Visitor(0.0f, {ItemType::FOOD}, AnimalType::DOG1, {ServiceType::BATH, ServiceType::GROOMING1});
  const std::vector<Carriable*> delivery{&Pet(AnimalType::DOG1, {ServiceType::BATH, ServiceType::GROOMING1}),
                                         &MakeItem(ItemType::FOOD)};
  EXPECT_EQ(PaymentValue(delivery, 1, order, 1.0f, "Visitor 0 Barry"), 24);
  EXPECT_TRUE(Log::Contains("Visitor 0 Barry Payment: <color=yellow>24</color>"));
  // The multiplier works on the finished sum: 24 x 2 = 48. Doubling the terms before the cut would
  // give 10 + 15 + 18 + 6 = 49.
  EXPECT_EQ(PaymentValue(delivery, 1, order, 2.0f, "Visitor 0 Barry"), 48) << "double earnings";
  // Index 0 selects the coefficient 1.0, so no service loses anything and the sum is 30.
  EXPECT_EQ(PaymentValue(delivery, 0, order, 1.0f, "Visitor 0 Barry"), 5 + 10 + 12 + 3);
}

TEST_F(OrderTest, LikesComeFromLevelIndex5AndSmilesFromIndex19AndOnlyAtFullPatience) {
  struct Case {
    int levelIndex;
    float firstDeliveryAfter;  // seconds after arrival; the second follows at once
    int likes, smiles;
  };
  const Case cases[] = {
      {4, 1.0f, 0, 0},   {5, 1.0f, 2, 0},   {18, 1.0f, 2, 0},
      {19, 1.0f, 2, 1},  // both deliveries green
      {19, 19.0f, 0, 0},  // first at red, the completing one at yellow: neither likes nor a smile
  };
  for (const Case& c : cases) {
    PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1, ItemType::ITEM_2})}, 1, {LevelEventType::SERVE_CLIENTS, 10},
                 c.levelIndex);
    VisitorController& visitor = Arrived(*counterA);
    Seconds(c.firstDeliveryAfter);
    Deliver(*counterA, {&MakeItem(ItemType::ITEM_1)});
    // Patience has to be read between the two deliveries, because the second one may move it
    // again.
    const int firstLevel = visitor.Patience();
    Deliver(*counterA, {&MakeItem(ItemType::ITEM_2)});
    EXPECT_TRUE(visitor.OrderState()->Completed());
    // At full patience each of the two deliveries brings one like, hence 2, while a smile comes
    // once, with the delivery that completes the order.
    EXPECT_EQ(level->levelStats.Likes.Value(), c.likes) << c.levelIndex << " at " << c.firstDeliveryAfter;
    EXPECT_EQ(level->levelStats.Smiles.Value(), c.smiles) << c.levelIndex << " at " << c.firstDeliveryAfter;
    if (c.firstDeliveryAfter > 18.0f) {
      EXPECT_EQ(firstLevel, 1) << "the red delivery stepped patience back to yellow";
    }
    // Ending the level here lets the next row start its likes and smiles from zero.
    Manager().Quit();
  }
}

TEST_F(OrderTest, WithLikesOrSmilesAsTheMainGoalTheGoalShowsTheNewCountWhenTheBadgeLands) {
  struct Case {
    LevelEventType goal;
    int levelIndex;
    bool complete;  // a smile comes with the completing delivery, likes with each one
  };
  for (const Case& c : {Case{LevelEventType::GET_LIKES, 5, false}, Case{LevelEventType::GET_SMILES, 19, true}}) {
    // The goal of 10 is far out of reach and the second visitor is due only at 100 s, so the level
    // is still running when the badge lands.
    PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1, ItemType::ITEM_2}), Visitor(100.0f)}, 1, {c.goal, 10}, c.levelIndex);
    Arrived(*counterA);
    Deliver(*counterA, {&MakeItem(ItemType::ITEM_1)});
    if (c.complete) Deliver(*counterA, {&MakeItem(ItemType::ITEM_2)});
    const auto& count = c.goal == LevelEventType::GET_LIKES ? level->levelStats.Likes : level->levelStats.Smiles;
    EXPECT_EQ(count.Value(), 1) << "counted at once: " << ToString(c.goal);
    EXPECT_EQ(UI().goalsView->shownValue, 0) << "shown once the badge arrives: " << ToString(c.goal);
    // The statistic and the goal display are updated at different times; these seconds give the
    // badge time to fly, and the display must not change before it.
    Seconds(3.0f);
    EXPECT_EQ(UI().goalsView->shownValue, 1) << ToString(c.goal);
    Manager().Quit();
  }
}

TEST_F(OrderTest, ACompletedOrderBooksCoinsServesTheClientAndLeavesThePetWithTheVisitor) {
  VisitorEntity later = Visitor(100.0f);  // keeps the level going after the first one leaves
  PlayVisitors({Visitor(0.0f, {}, AnimalType::CAT1, {ServiceType::BATH}), later}, 1);
  RecordEvents();
  VisitorController& visitor = Arrived(*counterA);
  Animal& pet = Pet(AnimalType::CAT1, {ServiceType::BATH});
  Deliver(*counterA, {&pet});
  EXPECT_TRUE(hands->GetAll().empty());
  EXPECT_EQ(counterA->WaitingAnimal(), &pet) << "the pet waits on the counter";
  // At full patience the coins are 4 for the cat plus 10 for BATH. The comparison covers the whole
  // list, so it also fixes the order, coins before the served client, and excludes further events.
  EXPECT_EQ(events, (std::vector<std::pair<LevelEventType, int>>{{LevelEventType::EARN_COINS, 14},
                                                                  {LevelEventType::SERVE_CLIENTS, 1}}));
  UntilWalkingOut(visitor);
  EXPECT_EQ(visitor.animalslot->Get(), &pet) << "and leaves with its visitor";
  // The coins were booked in the level at delivery; on the counter they are checked once the
  // visitor walks out.
  EXPECT_EQ(counterA->CoinsCount(), 14);
  EXPECT_TRUE(Log::Contains(visitor.ToString() + ": Leave"));
}

}  // namespace
}  // namespace pawlish
