// The salons page: the current salon's level counter and idle income; a card of another salon claims neither.
#include <gtest/gtest.h>

#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Text.h"
#include "game/ui/LocationCardView.h"
#include "game/ui/MainScreen.h"
#include "game/ui/UiFactory.h"

namespace pawlish {
namespace {

// Opens the salons page from the main screen and reads its cards: the level counter in one test,
// the idle income in the other. Config gives the interval and the amount, Collect starts the
// payment, and the coins then reach the player's balance over the following frames. The wait for
// the next income runs on the device clock, which the test moves by hand, with one frame after
// each move for the card to catch up.
class LocationsPopupTest : public ScreensFixture {};

TEST_F(LocationsPopupTest, OnlyTheCurrentSalonCountsThePlayersLevels) {
  Player().SetCurrentLevelIndex(2);
  UI().mainScreen->OpenLocations();
  Settle();
  ASSERT_EQ(Top(), "LocationsPopup");
  LocationsPopup& popup = *UI().locationsPopup;
  const std::string levels = std::to_string(Config().MainLevelsCount());
  ASSERT_EQ(popup.locationsContainer->ChildCount(), 1u) << "the game has one salon; a locked card would promise another";
  // The counter shows the index as it is: index 2 means two levels done.
  EXPECT_EQ(popup.GetLocationCardView(0)->levelCounterText->text, "2/" + levels);
}

TEST_F(LocationsPopupTest, IncomeIsCollectableAtOnceThenAfterItsIntervalAndLandsPortionByPortion) {
  Config().hoursAutoIncome = 1;
  Config().minutesAutoIncome = 30;
  Config().goldAmountAutoIcome = 7;
  // The cast is unchecked and holds only while the fixture's game runs on a FakeDeviceClock.
  auto& clock = static_cast<FakeDeviceClock&>(game.Clock());
  UI().mainScreen->OpenLocations();
  Settle();
  LocationCardView& card = *UI().locationsPopup->GetLocationCardView(0);
  // A card of another salon, wired like the current one's, must stay out of the income.
  Node& otherCard = ui::Rect(*UI().locationsPopup->locationsContainer, "Other", {100, 100}, {0, 0});
  LocationCardView& other = otherCard.AddComponent<LocationCardView>();
  other.receivePaymentButton = &ui::MakeButton(otherCard, "Collect", ui::UiArt("button_yellow"), "", {100, 50}, {0, 0}, [] {});
  // Switched off beforehand, so that finding it on after a frame would mean this card had claimed
  // the income too.
  other.receivePaymentButton->GetNode().SetActive(false);
  Frames(1);
  ASSERT_TRUE(card.receivePaymentButton->GetNode().ActiveSelf()) << "a new record collects at once";
  EXPECT_FALSE(card.timeLabel->ActiveSelf());
  EXPECT_EQ(card.paymentText->text, "7");
  EXPECT_FALSE(other.receivePaymentButton->GetNode().ActiveSelf()) << "only the current salon collects";

  int collected = 0;
  card.onCollected.Subscribe([&] { ++collected; });
  const int before = Player().SoftCurrency();
  card.Collect();
  EXPECT_EQ(collected, 1);
  std::vector<int> totals;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    const int got = Player().SoftCurrency() - before;
    // Only changes are kept, so 90 frames shrink to the steps of the balance. The leading 0 shows
    // that Collect itself and the first frame have not paid yet.
    if (totals.empty() || totals.back() != got) totals.push_back(got);
  }
  EXPECT_EQ(totals, (std::vector<int>{0, 1, 2, 3, 4, 7})) << "five coins: 1, 1, 1, 1 and the remainder 3";
  EXPECT_FALSE(card.receivePaymentButton->GetNode().ActiveSelf());
  EXPECT_TRUE(card.timeLabel->ActiveSelf());
  // Still the full 1 h 30 min after 90 frames, as the countdown follows the device clock and not
  // the frames.
  EXPECT_EQ(card.timeText->text, "01:30:00");
  // The interval is 5400 s, so this stops one second short, and the next step lands exactly on the
  // limit.
  clock.AdvanceSeconds(5399);
  Frames(1);
  EXPECT_EQ(card.timeText->text, "00:00:01");
  clock.AdvanceSeconds(1);
  Frames(1);
  EXPECT_TRUE(card.receivePaymentButton->GetNode().ActiveSelf()) << "ready again 5400 seconds later";
}

}  // namespace
}  // namespace pawlish
