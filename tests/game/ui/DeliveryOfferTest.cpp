// An upgrade whose timer runs out is announced once and, on the main screen, offered for delivery
// at once, without waiting for a popup to close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "game/ui/DeliveryPopup.h"
#include "game/progress/TimeStrings.h"
#include "game/ui/MainScreen.h"

namespace pawlish {
namespace {

class DeliveryOfferTest : public ScreensFixture {
 protected:
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
};

TEST_F(DeliveryOfferTest, AnUpgradeGettingReadyIsOfferedOnlyOnTheMainScreen) {
  struct Case {
    const char* what;
    std::function<void()> whereThePlayerIs;
    bool offered;
  };
  // The order matters: the first row relies on ToMainScreen() not having run yet in this test, so
  // it must stay ahead of the second.
  const Case cases[] = {
      {"the main screen not reached yet in this run", [this] { UI().ToMainScreenNoChecks(); }, false},
      {"staying on the main screen", [this] { UI().ToMainScreen(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.whereThePlayerIs();
    Settle();
    ASSERT_TRUE(UI().popUpStack.empty());
    int announced = 0;
    // The callback holds a reference to a counter that lives for one round only, so it has to be
    // unsubscribed before the round ends.
    const auto token = Player().upgradeReady.Subscribe([&](PlayerData::Upgrade& u) {
      EXPECT_EQ(u.UpgradeType(), UpgradeType::Bath);
      ++announced;
    });
    Player().GetUpgrade(UpgradeType::Bath)->Start(30);
    Seconds(1.f);
    EXPECT_EQ(announced, 0) << "still running";
    // Moves the clock exactly to the end of the 30 second timer; the single frame after it must be
    // enough to notice.
    Clock().AdvanceSeconds(30);
    Frames(1);
    EXPECT_EQ(Top(), c.offered ? "DeliveryPopup" : "");
    Seconds(1.f);
    EXPECT_EQ(announced, 1) << "announced once";
    Player().upgradeReady.Unsubscribe(token);
    UI().ClearStack();
    UI().deliveryPopup->GetNode().SetActive(false);
    // Puts the ready time out of reach again, so that the next row starts with no delivery
    // waiting.
    Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(TimeStrings::LATEST);
  }
}

TEST_F(DeliveryOfferTest, AnUpgradeGettingReadyAwayFromTheMainScreenWaitsForTheReturn) {
  UI().ToMainScreen();
  Settle();
  UI().OnPlay();  // the level start popup over the hidden main screen
  Settle();
  ASSERT_EQ(Top(), "InitLevelPopup");
  // The timer ends while the level start popup is on top, and the frames that follow must not put
  // the delivery on the stack.
  Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(Clock().Now().AddSeconds(5));
  Clock().AdvanceSeconds(10);
  Frames(2);
  EXPECT_FALSE(UI().StackContains(UI().deliveryPopup.Get()));
  UI().ClearStack();
  UI().ToMainScreen();
  // No frame runs after the return, so the offer has to be queued within ToMainScreen() itself.
  EXPECT_EQ(Top(), "DeliveryPopup") << "queued by the arrival checks";
}

TEST_F(DeliveryOfferTest, WhileTheTutorialBlocksDeliveriesNothingIsAnnouncedOrOffered) {
  UI().ToMainScreen();
  Settle();
  ASSERT_TRUE(UI().popUpStack.empty());
  Player().deliveriesBlocked = true;
  Player().GetUpgrade(UpgradeType::Bath)->Start(5);
  // The 5 second timer ends during the block. The upgrade must stay unannounced without being
  // forgotten, because one frame after unblocking it is offered.
  Clock().AdvanceSeconds(10);
  Frames(2);
  EXPECT_EQ(Top(), "");
  UI().TryToDeliverUpgrades();  // what every popup's closing asks
  EXPECT_EQ(Top(), "");
  Player().deliveriesBlocked = false;
  Frames(1);
  EXPECT_EQ(Top(), "DeliveryPopup") << "announced and offered once unblocked";
}

}  // namespace
}  // namespace pawlish
