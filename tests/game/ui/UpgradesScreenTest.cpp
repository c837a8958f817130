// The upgrades screen on small ladders set up here: which state each page shows and what it
// says, the setting rows' bars, buying and both speed-ups, and which tab comes up selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "game/progress/TimeStrings.h"
#include "game/ui/StationUpgradesViews.h"
#include "game/ui/UpgradesSettingView.h"
#include "game/ui/UpgradesTab.h"
#include "game/ui/UpgradesView.h"

namespace pawlish {
namespace {

// Plays the upgrades popup on short ladders and checks the chosen page, its tab and the player
// record after each step. The constructor writes the ladders and the player's level; a test then
// adjusts the record, opens the popup and selects a page, in that order, because the views are
// filled from that data. The bath ladder carries most cases, and entry i of it holds the price and
// time of reaching level i. Loops close the popups before the next case so that it starts from a
// fresh showing.
class UpgradesScreenTest : public ScreensFixture {
 protected:
  UpgradesScreenTest() {
    GameData& c = Config();
    // Bath: three levels, opening at 5, each step cheaper in seconds.  Table: two levels.
    c.bathUpgradesConfig.assign(3, BathUpgradesConfig{});
    // Gives speeds of 8, 6 and 4 and counts of 1, 1 and 2, so the first step changes the speed
    // alone and the second changes both. Every step takes 1200 s, shown as 20:00.
    for (int i = 0; i < 3; ++i) {
      BathUpgradesConfig& e = c.bathUpgradesConfig[static_cast<size_t>(i)];
      e.levelAvailable = 5;
      e.speed = 8.f - 2.f * static_cast<float>(i);
      e.numberOf = i == 2 ? 2 : 1;
      e.time = 1200;
    }
    // The first step costs coins alone and the second gems alone, so a page showing the wrong
    // price mark is noticed.
    c.bathUpgradesConfig[1].softCurrency = 100;
    c.bathUpgradesConfig[2].hardCurrency = 40;
    c.groomingTableUpgradesConfig.assign(2, GroomingTableUpgradesConfig{});
    c.groomingTableUpgradesConfig[1].time = 3600;
    c.groomingStyleUpgradesConfig.assign(1, GroomingStyleUpgradesConfig{});
    c.foodDispenserUpgradesConfig.assign(1, FoodDispenserUpgradesConfig{});
    c.petFoodUpgradesConfig.assign(1, PetFoodUpgradesConfig{});
    c.toysUpgradesConfig.assign(1, ToysUpgradesConfig{});
    c.upgradeAdSpeedUpInstantTresholdMinutes = 5;
    // Equal to the bath's levelAvailable, so the bath is open by default; one level lower locks
    // it.
    Player().SetCurrentLevelIndex(5);
  }

  UpgradesPopup& Popup() { return *UI().upgradesPopup; }
  UpgradesView& View(UpgradeType type) { return *Popup().View(type); }
  PlayerData::Upgrade& Upgrade(UpgradeType type) { return *Player().GetUpgrade(type); }
  FakeDeviceClock& Clock() { return static_cast<FakeDeviceClock&>(game.Clock()); }
  void Open() {
    UI().ShowPopUp(Popup());
    Settle();
  }
  // Switches the tab on through its toggle, as a tap would, then gives the page a frame to follow.
  void Select(UpgradeType type) {
    Popup().Tab(type)->toggle->SetIsOn(true);
    Frames(1);
  }
};

TEST_F(UpgradesScreenTest, EachPageShowsItsStateWithTheLockTextTimeAndPrices) {
  struct Case {
    const char* what;
    int levelIndex, bathLevel;
    float running;  // seconds left of a running delivery; below 0: idle
    UpgradeState state;
    std::string lockText, time;
    bool coins, gems, free;
  };
  const Case cases[] = {
      {"below the opening level", 4, 0, -1, UpgradeState::Locked, "Opens for upgrade after level 5", "", false, false, false},
      {"open: the coin price alone", 5, 0, -1, UpgradeState::Available, "", "20:00", true, false, false},
      {"the next step costs gems alone", 5, 1, -1, UpgradeState::Available, "", "20:00", false, true, false},
      {"on its way", 5, 1, 600, UpgradeState::Delivery, "", "", false, false, false},
      {"the last level", 5, 2, -1, UpgradeState::Max, "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player().SetCurrentLevelIndex(c.levelIndex);
    Upgrade(UpgradeType::Bath).SetLevel(c.bathLevel);
    // A running delivery is stored as its arrival time. LATEST stands for none, and writing it
    // also clears what the previous case left.
    Upgrade(UpgradeType::Bath).SetGetTime(c.running >= 0 ? game.Clock().Now().AddSeconds(c.running) : TimeStrings::LATEST);
    Open();
    Select(UpgradeType::Bath);
    UpgradesView& view = View(UpgradeType::Bath);
    EXPECT_EQ(view.State(), c.state);
    EXPECT_EQ(view.lockView->ActiveSelf(), c.state == UpgradeState::Locked);
    if (c.state == UpgradeState::Locked) {
      EXPECT_EQ(view.lockText->text, c.lockText);
    }
    // These three are checked through the hierarchy, since a view can be active itself and still
    // be hidden by an inactive parent.
    EXPECT_EQ(view.deliveryNormalView->ActiveInHierarchy(), c.state == UpgradeState::Available);
    EXPECT_EQ(view.deliveryInProgressView->ActiveInHierarchy(), c.state == UpgradeState::Delivery);
    EXPECT_EQ(view.deliveryMaxView->ActiveInHierarchy(), c.state == UpgradeState::Max);
    if (c.state == UpgradeState::Available) {
      EXPECT_EQ(view.deliveryTime->text, c.time);
      EXPECT_EQ(view.scPriceObject->ActiveSelf(), c.coins);
      EXPECT_EQ(view.hcPriceObject->ActiveSelf(), c.gems);
      EXPECT_EQ(view.freeObject->ActiveSelf(), c.free);
    }
    UI().ClosePopUp();
    Settle();
  }
}

TEST_F(UpgradesScreenTest, BothPricesAtZeroShowTheFreeMark) {
  // The gem price of this step is already zero, so clearing the coin price leaves nothing to pay.
  Config().bathUpgradesConfig[1].softCurrency = 0;
  Open();
  Select(UpgradeType::Bath);
  UpgradesView& view = View(UpgradeType::Bath);
  EXPECT_TRUE(view.freeObject->ActiveSelf());
  EXPECT_FALSE(view.scPriceObject->ActiveSelf());
  EXPECT_FALSE(view.hcPriceObject->ActiveSelf());
}

TEST_F(UpgradesScreenTest, SettingBarsStandOnTheLadderSpanAndAnUnchangedValueHasNoRow) {
  struct Case {
    float from, to, start, end;
    bool shown;
    float fromBar, toBar;
  };
  // A bar is filled to (value - start) / (end - start). For 2 to 3 on a span of 1 to 5 that gives
  // 1/4 and 2/4. On a falling span of 8 to 4 the value 6 gives -2 / -4 = 0.5, so shrinking values
  // also fill upwards.
  const Case cases[] = {
      {2, 3, 1, 5, true, 0.25f, 0.5f},     // growing
      {8, 6, 8, 4, true, 0.f, 0.5f},       // shrinking, as a duration does
      {6, 4, 8, 4, true, 0.5f, 1.f},
      {3, 3, 1, 5, false, 0.f, 0.f},       // the same at both levels
  };
  Node& root = UI().GetNode();
  UpgradesSettingView& row = UpgradesSettingView::Make(root, "Row", "Speed", 0, "s");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " > " + std::to_string(c.to));
    row.Init(c.from, c.to, c.start, c.end);
    ASSERT_EQ(row.GetNode().ActiveSelf(), c.shown);
    // A hidden row's bars are not looked at; the zeros in the table are only placeholders.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(row.fromProgressBar->fillAmount, c.fromBar);
    EXPECT_FLOAT_EQ(row.toProgressBar->fillAmount, c.toBar);
    EXPECT_EQ(row.to->text, UpgradesSettingView::Format(c.to) + "s");
  }
  // The one-value form is for the last level: there is nothing to compare, so the value stands
  // alone with a full bar. It follows a case that hid the comparison.
  row.Init(4);
  EXPECT_FALSE(row.normalObject->ActiveSelf());
  EXPECT_EQ(row.max->text, "4s");
  EXPECT_FLOAT_EQ(row.fromProgressBar->fillAmount, 1.f);
}

TEST_F(UpgradesScreenTest, TheBathPageComparesOnlyWhatTheNextLevelChanges) {
  Open();
  Select(UpgradeType::Bath);
  auto& bath = static_cast<BathUpgradesView&>(View(UpgradeType::Bath));
  EXPECT_TRUE(bath.speedSetting->GetNode().ActiveSelf());
  EXPECT_FALSE(bath.countSetting->GetNode().ActiveSelf()) << "one tub at levels 0 and 1";
  // Level 0 against level 1 of the ladder: 8 and 6 seconds.
  EXPECT_EQ(bath.speedSetting->from->text, "8s");
  EXPECT_EQ(bath.speedSetting->to->text, "6s");
}

TEST_F(UpgradesScreenTest, BuyingTakesThePriceAndStartsTheDeliveryOrOpensTheShopSpendingNothing) {
  struct Case {
    int coins, gems;
    bool bought;
  };
  // The price is 100 coins. With 99 the purchase fails although 100 gems are at hand, so gems must
  // not make up for missing coins. With exactly 100 it succeeds and leaves zero.
  for (const Case& c : {Case{99, 100, false}, Case{100, 0, true}}) {
    SCOPED_TRACE(c.coins);
    Player().SetSoftCurrency(c.coins);
    Player().SetHardCurrency(c.gems);
    // Puts the bath back to no delivery, so each case starts from a step that can be bought.
    Upgrade(UpgradeType::Bath).SetGetTime(TimeStrings::LATEST);
    Open();
    Select(UpgradeType::Bath);
    View(UpgradeType::Bath).BuyUpgrade();
    Frames(1);
    EXPECT_EQ(Upgrade(UpgradeType::Bath).InProgress(), c.bought);
    EXPECT_EQ(Player().SoftCurrency(), c.bought ? 0 : c.coins);
    EXPECT_EQ(Player().HardCurrency(), c.gems);
    EXPECT_EQ(Top(), c.bought ? "UpgradesPopup" : "ShopPopup");
    if (c.bought) {
      EXPECT_EQ(View(UpgradeType::Bath).State(), UpgradeState::Delivery);
      EXPECT_NEAR(Upgrade(UpgradeType::Bath).RemainingSeconds(), 1200, 1);
      EXPECT_TRUE(Popup().Tab(UpgradeType::Bath)->trackIcon->ActiveSelf());
      // Dots count from the first step, so going from level 0 to level 1 blinks dot 0.
      EXPECT_EQ(Popup().Tab(UpgradeType::Bath)->blinkingDot, 0) << "the dot being delivered blinks";
    }
    // The refused case leaves the shop on top, so closing a single popup might not empty the
    // stack.
    UI().CloseAllPopups();
    Settle();
  }
}

TEST_F(UpgradesScreenTest, TheGemSpeedUpPaysTheRemainingMinutesOrOpensTheShop) {
  Upgrade(UpgradeType::Bath).Start(600);  // 10 minutes: one unit of the configured price
  const int cost = Config().UpgradeSpeedUpCost(10);
  // The short amount comes first because it leaves the delivery running for the second case. The
  // other way round, the delivery would already be finished when the refusal is tried.
  for (int gems : {cost - 1, cost}) {
    SCOPED_TRACE(gems);
    Player().SetHardCurrency(gems);
    Open();
    Select(UpgradeType::Bath);
    EXPECT_EQ(View(UpgradeType::Bath).speedUpHCPriceText->text, std::to_string(cost));
    View(UpgradeType::Bath).SpeedUp();
    Frames(1);
    const bool paid = gems >= cost;
    EXPECT_EQ(Upgrade(UpgradeType::Bath).Ready(), paid);
    EXPECT_EQ(Player().HardCurrency(), paid ? 0 : gems);
    if (!paid) {
      EXPECT_EQ(Top(), "ShopPopup");
    }
    UI().CloseAllPopups();
    Settle();
  }
}

// Away from the main screen (over a failed level) an arrived upgrade waits on its page.
TEST_F(UpgradesScreenTest, AnArrivedDeliveryOffersNoSpeedUpAndChargesNothing) {
  Upgrade(UpgradeType::Bath).Start(60);
  // Twice the delivery time, so it has surely arrived; the page still reports Delivery, as nothing
  // has completed the upgrade.
  Clock().AdvanceSeconds(120);
  Player().SetHardCurrency(50);
  Open();
  Select(UpgradeType::Bath);
  UpgradesView& view = View(UpgradeType::Bath);
  ASSERT_EQ(view.State(), UpgradeState::Delivery);
  EXPECT_EQ(view.deliveryProgressTime->text, "00:00");
  EXPECT_FALSE(view.speedUpHCButton->GetNode().ActiveSelf());
  EXPECT_FALSE(view.speedUpAdButton->GetNode().ActiveSelf());
  // Called directly, past the hidden buttons, so the operations themselves must refuse. The frames
  // that follow leave time for a late charge or advert to show up.
  view.SpeedUp();
  view.SpeedX2();
  Frames(30);
  EXPECT_EQ(Player().HardCurrency(), 50);
  EXPECT_EQ(ads->shown, 0);
}

TEST_F(UpgradesScreenTest, TheAdvertHalvesTheRestOrFinishesItOnceAndThenGoes) {
  struct Case {
    float minutesLeft;
    const char* label;
    double remainingAfter;  // seconds
  };
  // Halving 20 minutes leaves 10, or 600 s. Halving 10 leaves 5, which is the instant threshold
  // set in the constructor, so that delivery finishes at once.
  for (const Case& c : {Case{20, "Speed 2X", 600}, Case{10, "Deliver now", 0}}) {
    SCOPED_TRACE(c.label);
    Upgrade(UpgradeType::Bath).Complete();  // the last case's advert flag goes with its delivery
    // Back to level 0, so both cases run the same step of the ladder whatever completing the last
    // delivery did to the level.
    Upgrade(UpgradeType::Bath).SetLevel(0);
    Upgrade(UpgradeType::Bath).Start(c.minutesLeft * 60);
    Open();
    Select(UpgradeType::Bath);
    UpgradesView& view = View(UpgradeType::Bath);
    ASSERT_TRUE(view.speedUpAdButton->GetNode().ActiveSelf());
    EXPECT_EQ(view.speedUpAdText->text, c.label);
    view.SpeedX2();
    Frames(2);  // the advert reports on the game loop; the bar then fills for 0.35 s
    EXPECT_TRUE(view.showingProgressBarFillAnimation);
    // While the bar fills, the record must be unchanged; the boost is looked for only after the
    // 0.5 s below, longer than the fill.
    EXPECT_FALSE(Upgrade(UpgradeType::Bath).BoostedWithAd()) << "applied when the bar has filled";
    Seconds(0.5f);
    EXPECT_TRUE(Upgrade(UpgradeType::Bath).BoostedWithAd());
    EXPECT_NEAR(Upgrade(UpgradeType::Bath).RemainingSeconds(), c.remainingAfter, 2);
    Frames(1);
    EXPECT_FALSE(view.speedUpAdButton->GetNode().ActiveInHierarchy()) << "once per delivery";
    UI().CloseAllPopups();
    Settle();
  }
}

// A remote configuration may replace the ladders while the screen is closed; an upgrade started
// afterwards refreshes the tabs from the ladder in use, not the replaced one.
TEST_F(UpgradesScreenTest, TabsFollowALadderReplacedSinceTheyWereShown) {
  // Shown once and closed, so the tabs have already been filled from the three-level ladder before
  // it is replaced.
  Open();
  UI().ClosePopUp();
  Settle();
  auto dots = [this] {
    int shown = 0;
    for (const Ref<Node>& dot : Popup().Tab(UpgradeType::Bath)->levels) shown += dot->ActiveSelf() ? 1 : 0;
    return shown;
  };
  // One dot for each step above level 0, so three levels give two dots.
  ASSERT_EQ(dots(), 2);
  std::vector<BathUpgradesConfig> shorter(2, BathUpgradesConfig{});
  // After the swap the local vector holds the old entries, and clearing it destroys them. A tab
  // that kept a reference to the old ladder would then be reading dead elements.
  Config().bathUpgradesConfig.swap(shorter);
  shorter.clear();
  shorter.shrink_to_fit();
  Upgrade(UpgradeType::Bath).Start(60);
  // No frame runs and no popup opens after Start, so the tabs must refresh from the upgrade's own
  // change. Two levels leave one dot.
  EXPECT_EQ(dots(), 1);
}

TEST_F(UpgradesScreenTest, TheRecommendedTabComesUpSelectedAndOtherwiseTheGroomingTable) {
  struct Case {
    const char* what;
    int bathOrder;
    UpgradeType selected;
  };
  for (const Case& c : {Case{"nothing recommended", 0, UpgradeType::GroomingTable}, Case{"the bath recommended", 1, UpgradeType::Bath}}) {
    SCOPED_TRACE(c.what);
    // Entry 1 is the bath's next step, as the bath stands at level 0. An order of 0 means not
    // recommended.
    Config().bathUpgradesConfig[1].recommendOrder = c.bathOrder;
    Open();
    for (const Ref<UpgradesTab>& tab : Popup().upgradesTabs) {
      const bool selected = tab->upgradeType == c.selected;
      EXPECT_EQ(tab->toggle->IsOn(), selected) << ToString(tab->upgradeType);
      // The selected tab stands out sideways by the offset and the others must be back at 0, so a
      // tab selected in the previous case has to return.
      EXPECT_FLOAT_EQ(tab->GetNode().LocalPosition().x, selected ? UpgradesTab::SELECTION_OFFSET : 0.f);
      EXPECT_EQ(tab->recommend->ActiveSelf(), c.bathOrder > 0 && tab->upgradeType == UpgradeType::Bath);
      EXPECT_EQ(Popup().View(tab->upgradeType)->GetNode().ActiveSelf(), selected);
    }
    UI().ClosePopUp();
    Settle();
  }
}

}  // namespace
}  // namespace pawlish
