// The order bubble: what it shows, what a delivery ticks off, and how its frame follows.
#include <gtest/gtest.h>

#include "ReceptionFixture.h"
#include "game/level/OrderView.h"

namespace pawlish {
namespace {

// Plays a level with one visitor, waits for it at counterA and reads its order bubble through
// ordersView, in one case before and after deliveries. Item views follow the order's own sequence,
// so entry k of the order is itemViews[k], and a view past the last entry is inactive. The frame's
// width is checked by comparison only, so the tests do not depend on icon sizes.
class OrderViewTest : public ReceptionFixture {};

TEST_F(OrderViewTest, ADeliveryTicksOffTheFirstOpenIconOfEachKindAndTheFrameShrinksToWhatIsLeft) {
  PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1, ItemType::FOOD, ItemType::ITEM_1}, AnimalType::DOG1,
                        {ServiceType::BATH})}, 1);
  VisitorController& visitor = Arrived(*counterA);
  OrderView& bubble = *visitor.ordersView;
  EXPECT_TRUE(bubble.Shown());
  EXPECT_TRUE(bubble.animalContainer->ActiveSelf());
  // The FOOD icon shows the picture of the pet food currently configured, not a fixed one.
  EXPECT_EQ(bubble.itemViews[1]->itemIconView->picture, Config().CurrentPetFood().petFoodSprite);
  EXPECT_FALSE(bubble.itemViews[3]->GetNode().ActiveSelf()) << "places beyond the order stay hidden";
  const float full = bubble.frameWidth;

  // ITEM_1 is ordered at places 0 and 2 but delivered once: place 0 is ticked and place 2 stays
  // open for the next delivery.
  Deliver(*counterA, {&MakeItem(ItemType::ITEM_1), &Pet(AnimalType::DOG1, {ServiceType::BATH})});
  EXPECT_TRUE(bubble.itemViews[0]->Completed());
  EXPECT_FALSE(bubble.itemViews[2]->Completed()) << "one icon per delivered item";
  EXPECT_FALSE(bubble.animalContainer->ActiveSelf());
  EXPECT_LT(bubble.frameWidth, full);
  // FOOD and one ITEM_1 are still open, so the frame must stay wider than its two end offsets
  // alone.
  EXPECT_GT(bubble.frameWidth, bubble.offsetStart + bubble.offsetEnd);

  Deliver(*counterA, {&MakeItem(ItemType::ITEM_1), &MakeItem(ItemType::FOOD)});
  EXPECT_TRUE(visitor.OrderState()->Completed());
  EXPECT_FALSE(bubble.Shown()) << "a served visitor's bubble goes";
}

// Each ordered service has its badge on the pet part, in the order's order; an order without a
// pet shows none.
TEST_F(OrderViewTest, EveryOrderedServiceHasItsBadgeBesideThePet) {
  struct Case {
    AnimalType animal;
    std::vector<ServiceType> services;
    std::vector<std::string> badges;
  };
  const Case cases[] = {
      {AnimalType::DOG1, {ServiceType::BATH}, {"art/icons/service_bath.svg"}},
      {AnimalType::CAT1, {ServiceType::BATH, ServiceType::GROOMING2},
       {"art/icons/service_bath.svg", "art/icons/service_bandana.svg"}},
      {AnimalType::DOG1, {ServiceType::GROOMING1}, {"art/icons/service_hat.svg"}},
      {AnimalType::None, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.animal)) + " " + std::to_string(c.services.size()));
    PlayVisitors({Visitor(0.0f, {ItemType::ITEM_1}, c.animal, c.services)}, 1);
    OrderView& bubble = *Arrived(*counterA).ordersView;
    std::vector<std::string> shown;
    // Inactive badges are skipped, and comparing the collected pictures as a list checks their
    // number and sequence together.
    for (auto& badge : bubble.serviceBadges)
      if (badge->GetNode().ActiveSelf()) shown.push_back(badge->picture);
    EXPECT_EQ(shown, c.badges);
  }
}

}  // namespace
}  // namespace pawlish
