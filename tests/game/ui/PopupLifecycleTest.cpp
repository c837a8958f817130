// The animated popup's life: appear, open, disappear, close callbacks, and the stack around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/ui/CurrencyCounterView.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ShopPopup.h"

namespace pawlish {
namespace {

// Follows an animated popup through its states and the popup stack through what it covers and
// uncovers. ShowPopUp activates a popup that counts as open only after its appear animation; Close
// makes it not open at once but keeps its node active until the disappear animation ends, when the
// action and the callbacks run. Settle carries a test from one of these states to the next, so
// checks placed before it see the animation under way.
class PopupLifecycleTest : public ScreensFixture {
 protected:
  // All the callbacks write into one list, which is what makes their order comparable.
  void Record(AnimatedPopup& popup) {
    popup.onClosed.Subscribe([this] { events.push_back("onClosed"); });
    popup.onClosedEvent.Subscribe([this] { events.push_back("onClosedEvent"); });
    popup.onOpenEvent.Subscribe([this] { events.push_back("onOpenEvent"); });
  }
  std::vector<std::string> events;
};

TEST_F(PopupLifecycleTest, AppearOpensThenDisappearRunsTheOneShotActionBeforeTheCloseCallbacks) {
  SettingsPopup& popup = *UI().settingsPopup;
  Record(popup);
  UI().ShowPopUp(popup);
  EXPECT_FALSE(popup.IsOpen());
  Settle();
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(Count(SoundKey::Popup), 1);
  EXPECT_FALSE(UI().InputBlocked()) << "unlocked 0.2 s after opening";

  int actions = 0;
  popup.Close([&] {
    ++actions;
    events.push_back("action");
  });
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_TRUE(popup.GetNode().ActiveSelf()) << "still playing its disappear animation";
  // Close has raised nothing by itself yet; the action and both close callbacks wait for the
  // animation.
  EXPECT_TRUE(events == std::vector<std::string>{"onOpenEvent"});
  Settle();
  EXPECT_FALSE(popup.GetNode().ActiveSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"onOpenEvent", "action", "onClosed", "onClosedEvent"}));
  EXPECT_FALSE(UI().InputBlocked()) << "nothing is left blocking touches once the popup is gone";

  // The action was one-shot: the next close runs only the callbacks.
  UI().ShowPopUp(popup);
  Settle();
  // Closed through the stack and without an action, so a kept one would raise the counter to 2.
  UI().ClosePopUp();
  Settle();
  EXPECT_EQ(actions, 1);
}

TEST_F(PopupLifecycleTest, ClosingAnInactiveAnimatedPopupRaisesNothing) {
  SettingsPopup& popup = *UI().settingsPopup;
  Record(popup);
  // A ready upgrade: a close that ran its callbacks would offer the delivery popup.
  Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(game.Clock().Now().AddSeconds(-5));
  UI().ToMainScreenNoChecks();
  Settle();
  bool ran = false;
  popup.Close([&] { ran = true; });
  // Gives a delayed action or callback time to run, so the checks below show that the close was
  // dropped and not just put off.
  Settle();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ran);
  // A second witness besides the recorded events: the upgrade became ready five seconds ago, so a
  // close that went through would leave this popup in the stack.
  EXPECT_FALSE(UI().StackContains(UI().deliveryPopup.Get()));
}

TEST_F(PopupLifecycleTest, ClosingUncoversTheNextEntryAndALastCloseGivesTheScreenItsCounter) {
  UI().ToMainScreenNoChecks();
  Settle();
  UI().ShowPopUp(*UI().settingsPopup);
  // Two popups are now stacked, with the shop on top; the settings stay in the stack while their
  // node is inactive.
  UI().ShowPopUp(*UI().shopPopup);
  EXPECT_FALSE(UI().settingsPopup->GetNode().ActiveSelf()) << "covered without an animation";
  Settle();
  EXPECT_TRUE(UI().currencyCounter->GetNode().ActiveSelf()) << "the shop shows the counter";

  UI().ClosePopUp();
  EXPECT_EQ(Top(), "SettingsPopup");
  // The uncovered popup is active again within the same call, while the shop may still be
  // disappearing.
  EXPECT_TRUE(UI().settingsPopup->GetNode().ActiveSelf());
  Settle();
  EXPECT_TRUE(UI().currencyCounter->GetNode().ActiveSelf()) << "the shop's closing sets the whole counter up again";

  UI().ClosePopUp();
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_TRUE(UI().currencyCounter->GetNode().ActiveSelf()) << "an emptied stack shows the main screen's counter";

  // The counter's "+" opens the shop only while allowed.
  UI().currencyCounter->shopOpenEnabled = false;
  UI().currencyCounter->OpenShop();
  EXPECT_TRUE(UI().popUpStack.empty());
  UI().currencyCounter->shopOpenEnabled = true;
  UI().currencyCounter->OpenShop();
  EXPECT_EQ(Top(), "ShopPopup");
  // Opening the shop this way switches the flag off, so a second press on the plus cannot open
  // another.
  EXPECT_FALSE(UI().currencyCounter->shopOpenEnabled) << "opened from the counter, the counter waits for the shop";
}

TEST_F(PopupLifecycleTest, CloseAllClosesEveryAnimatedPopupButTheMainScreen) {
  UI().ToMainScreenNoChecks();
  UI().ShowPopUp(*UI().settingsPopup);
  Settle();
  UI().CloseAllPopups();
  Settle();
  EXPECT_TRUE(UI().popUpStack.empty());
  EXPECT_FALSE(UI().settingsPopup->GetNode().ActiveSelf());
  // The main screen is not treated as one of the popups to close, so it has to be still active
  // once the stack is empty.
  EXPECT_TRUE(UI().mainScreen->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace pawlish
