// What the shared coin and gem counter shows: what the popup on top asks for, and once the last
// popup has closed, what the screen under it shows, whichever popup came last.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreensFixture.h"
#include "engine/scene/CanvasGroup.h"

namespace pawlish {
namespace {

class CurrencyCounterTest : public ScreensFixture {
 protected:
  struct Shown {
    bool active, coins, gems, plus;
    bool operator==(const Shown&) const = default;
  };
  Shown Counter() {
    CurrencyCounterView& counter = *UI().currencyCounter;
    return {counter.GetNode().ActiveSelf(), counter.coinsContainer->ActiveSelf(), counter.gemsContainer->ActiveSelf(),
            counter.coinsPlusCanvasGroup->interactable && counter.gemsPlusCanvasGroup->interactable};
  }
  static std::string Describe(const Shown& s) {
    return std::string(s.active ? "shown" : "hidden") + (s.coins ? " coins" : "") + (s.gems ? " gems" : "") +
           (s.plus ? " +" : "");
  }
};

TEST_F(CurrencyCounterTest, TheCounterFollowsTheTopPopupAndReturnsToTheScreensOwnOnceItCloses) {
  struct Case {
    const char* name;
    bool inLevel;
    std::function<PopUp&()> popup;
  };
  const Case cases[] = {
      {"upgrades", false, [this]() -> PopUp& { return *UI().upgradesPopup; }},
      {"settings", false, [this]() -> PopUp& { return *UI().settingsPopup; }},
      {"locations", false, [this]() -> PopUp& { return *UI().locationsPopup; }},
      {"shop", false, [this]() -> PopUp& { return *UI().shopPopup; }},
      {"daily reward", false, [this]() -> PopUp& { return *UI().dailyRewardPopup; }},
      {"out of lives", false,
       [this]() -> PopUp& {
         Player().SetLives(0);  // with a life to play it closes itself at once
         return *UI().outOfLivesPopup;
       }},
      {"starter pack", false, [this]() -> PopUp& { return *UI().starterPack; }},
      {"pause", true, [this]() -> PopUp& { return *UI().pausePopup; }},
      {"power-up purchase", true, [this]() -> PopUp& { return *UI().purchasePowerUpPopup; }},
  };
  const Shown mainScreen{true, true, true, true};
  const Shown level{false, false, false, false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().SetLives(5);  // the out-of-lives case spends them all; a level needs one to start
    if (c.inLevel) {
      UI().GoToGameplay();
    } else {
      UI().ToMainScreenNoChecks();
    }
    Settle();
    Shown screen = Counter();
    if (!screen.active) screen = level;  // a hidden counter's parts do not matter
    ASSERT_EQ(screen, c.inLevel ? level : mainScreen) << Describe(screen);

    PopUp& popup = c.popup();
    if (UI().Top() != &popup) UI().ShowPopUp(popup);  // running out of lives opens it by itself
    Settle();
    Shown asked = popup.currencyCounterActive
                      ? Shown{true, popup.showSoftCurrency, popup.showHardCurrency, popup.showPlusButtons}
                      : level;
    Shown shown = Counter();
    if (!shown.active) shown = level;
    EXPECT_EQ(shown, asked) << "open: " << Describe(shown) << ", asked " << Describe(asked);

    UI().ClosePopUp();
    Settle();
    shown = Counter();
    if (!shown.active) shown = level;
    EXPECT_EQ(shown, c.inLevel ? level : mainScreen) << "closed: " << Describe(shown);
  }
}

}  // namespace
}  // namespace pawlish
