// What a visitor shows around its order: refusals, delivered parts and the payment.
#include "game/level/VisitorFeedback.h"

#include <gtest/gtest.h>

#include "ReceptionFixture.h"
#include "game/level/OrderView.h"

namespace pawlish {
namespace {

class VisitorFeedbackTest : public ReceptionFixture {};

// A refused delivery shakes the bubble with a cross and ticks nothing; each delivered part pops
// one tick; the cue goes and the bubble is back in its place a moment later.
TEST_F(VisitorFeedbackTest, RefusalsShowACrossAndDeliveredPartsATick) {
  PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1, ItemType::FOOD}, AnimalType::DOG1, {ServiceType::BATH})}, 1);
  VisitorController& visitor = Arrived(*counterA);
  ASSERT_TRUE(visitor.feedback);
  VisitorFeedback& feedback = *visitor.feedback;
  const Vec2 home = feedback.bubble->LocalPosition();
  EXPECT_FALSE(feedback.CrossShown());

  Deliver(*counterA, {&MakeItem(ItemType::ITEM_2)});
  EXPECT_EQ(feedback.WrongDeliveries(), 1);
  EXPECT_TRUE(feedback.CrossShown());
  EXPECT_EQ(feedback.TicksShown(), 0);
  Frames(6);
  EXPECT_NE(feedback.bubble->LocalPosition().x, home.x) << "the bubble shakes";
  Frames(60);
  EXPECT_FALSE(feedback.CrossShown());
  EXPECT_FLOAT_EQ(feedback.bubble->LocalPosition().x, home.x);
  hands->DropAllItems();

  Deliver(*counterA, {&MakeItem(ItemType::ITEM_1), &Pet(AnimalType::DOG1, {ServiceType::BATH})});
  EXPECT_EQ(feedback.WrongDeliveries(), 1);
  EXPECT_EQ(feedback.TicksShown(), 2) << "the toy and the pet";
  EXPECT_TRUE(feedback.ticks[0]->ActiveSelf() && feedback.ticks[1]->ActiveSelf());
  EXPECT_FALSE(feedback.ticks[2]->ActiveSelf());
  EXPECT_FALSE(feedback.BurstShown()) << "not paid yet";
  Frames(90);
  EXPECT_FALSE(feedback.ticks[0]->ActiveSelf()) << "a tick goes after its moment";
}

// The burst over a served visitor shows the amount it pays, with hearts only at full patience.
TEST_F(VisitorFeedbackTest, ThePaymentBurstShowsThePaidAmount) {
  for (bool delighted : {true, false}) {
    SCOPED_TRACE(delighted);
    PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1}, AnimalType::CAT1, {ServiceType::BATH})}, 1);
    VisitorController& visitor = Arrived(*counterA);
    if (!delighted) visitor.StartPatienceLevel(1, 0.0f);
    const int coinsBefore = level->levelStats.Coins.Value();
    Deliver(*counterA, {&MakeItem(ItemType::ITEM_1), &Pet(AnimalType::CAT1, {ServiceType::BATH})});
    ASSERT_TRUE(visitor.OrderState()->Completed());
    VisitorFeedback& feedback = *visitor.feedback;
    const int paid = level->levelStats.Coins.Value() - coinsBefore;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(paid, visitor.currentPayment);
    EXPECT_TRUE(feedback.BurstShown());
    EXPECT_EQ(feedback.amountText->text, "+" + std::to_string(paid));
    for (auto& heart : feedback.hearts) EXPECT_EQ(heart->ActiveSelf(), delighted);
    Frames(60);
    EXPECT_TRUE(feedback.coins[0]->ActiveSelf());
    Frames(60);
    EXPECT_FALSE(feedback.BurstShown()) << "the burst ends";
  }
}

}  // namespace
}  // namespace pawlish
