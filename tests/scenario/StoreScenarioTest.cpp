// Buying through the store as a player does, through the driver only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/DriverRun.h"

namespace pawlish::scenario {
namespace {

// Press and Advance only build a script line; nothing runs until the whole list goes to RunDriver,
// so a step cannot depend on what an earlier one answered.
std::string Press(const std::string& target) { return Line({{"cmd", "press"}, {"target", target}}); }
std::string Advance(double seconds) { return Line({{"cmd", "advance"}, {"seconds", seconds}}); }

// The script asks for ui three times and the checks index the answers in that order: ui[0] after
// the second chance is pressed with 5 gems, ui[1] after ShopPopup.Purchase, ui[2] after the shop
// is closed and the second chance is pressed again. A ui line added in between shifts the indices.
TEST(StoreScenario, AShortPlayerBuysGemsFromTheSecondChanceAndTakesIt) {
  const DriverOutput out = RunDriver({
      Line({{"cmd", "reset"}, {"seed", 1}, {"prefs", {{"TCandPrivacy", "accepted"}}}}),
      Line({{"cmd", "player"}, {"set", {{"currentLevelIndex", 3}, {"hardCurrency", 5}}}}),
      Line({{"cmd", "boot"}}), Advance(3), Press("LoadingScreen.Play"), Advance(1),
      Press("DailyRewardPopup.Collect"), Advance(1), Press("MainScreen.Play"), Advance(1),
      Press("InitLevelPopup.StartLevel"), Advance(4),
      Advance(400),  // nobody served: the level is lost and the second chance is offered
      Press("SecondChancePopup.SecondChance"), Advance(1),  // too few gems: the shop opens over it
      Line({{"cmd", "ui"}}),
      Line({{"cmd", "press"}, {"target", "ShopPopup.Purchase"}, {"shopId", "gems_bag"}}),
      Line({{"cmd", "ui"}}), Press("StoreSheet.Buy"), Advance(2), Line({{"cmd", "store"}}),
      Press("ShopPopup.OnCloseClick"), Advance(1), Press("SecondChancePopup.SecondChance"), Advance(1),
      Line({{"cmd", "ui"}}), Line({{"cmd", "state"}}),
  });
  ASSERT_TRUE(out.Of("error").empty()) << out.text;
  ASSERT_EQ(out.Of("end").size(), 1u) << out.text;
  const auto ui = out.Of("ui");
  // Fatal, since the checks below index up to ui[2] and must not run on fewer answers.
  ASSERT_EQ(ui.size(), 3u);
  EXPECT_EQ(ui[0]["ui"]["top"], "ShopPopup");
  EXPECT_EQ(ui[1]["ui"]["storeSheet"]["product"], "gems_bag");
  EXPECT_EQ(ui[1]["ui"]["storeSheet"]["price"], "$4.99");
  // The sheet seen in ui[1] must be gone after Buy.
  EXPECT_FALSE(ui[2]["ui"].contains("storeSheet"));
  EXPECT_EQ(ui[2]["ui"]["top"], nullptr) << "the level goes on with no popup";
  EXPECT_TRUE(ui[2]["ui"]["hud"]);
  const auto store = out.Of("store");
  ASSERT_EQ(store.size(), 1u);
  // One Buy must leave exactly one ledger entry, so a purchase recorded twice fails here.
  ASSERT_EQ(store[0]["store"]["ledger"].size(), 1u);
  EXPECT_EQ(store[0]["store"]["ledger"][0]["product"], "gems_bag");
  EXPECT_EQ(store[0]["store"]["ledger"][0]["state"], "acknowledged");
  EXPECT_EQ(out.Count(out.lines, "log", "Payment: 4.99   RealCurrency"), 1);
  // The state is asked for once, on the script's last line, so State(0) already includes the paid
  // second chance: 5 + 150 - 10 = 145 gems.
  EXPECT_TRUE(out.State(0)["playing"]) << out.text;
  // 5 gems, 150 bought, the second chance paid from them.
  EXPECT_EQ(out.State(0)["player"]["hardCurrency"], 5 + 150 - 10);
}

// Two state answers bracket the purchase: State(0) comes just before StarterPackPopup.Purchase,
// State(1) after the sheet's Buy. Comparing them keeps the gift and the daily reward, both
// collected before State(0), out of the sum.
TEST(StoreScenario, AStarterPackBoughtThroughTheStoreIsGrantedOnceAndTheOfferCloses) {
  const DriverOutput out = RunDriver({
      Line({{"cmd", "reset"}, {"seed", 3}, {"prefs", {{"TCandPrivacy", "accepted"}}}}),
      Line({{"cmd", "player"}, {"set", {{"currentLevelIndex", 9}, {"hardCurrency", 15}}}}),
      Line({{"cmd", "boot"}}), Advance(4), Press("LoadingScreen.Play"), Advance(3),
      Press("GiftScreen.OnCollectClick"), Advance(3), Press("GiftScreen.CloseScreen"), Advance(3),
      Press("DailyRewardPopup.Collect"), Advance(3), Line({{"cmd", "state"}}),
      Press("StarterPackPopup.Purchase"), Advance(1), Line({{"cmd", "ui"}}),
      Press("StoreSheet.Buy"), Advance(3), Line({{"cmd", "ui"}}), Line({{"cmd", "store"}}),
      Line({{"cmd", "state"}}),
  });
  ASSERT_TRUE(out.Of("error").empty()) << out.text;
  const auto ui = out.Of("ui");
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[0]["ui"]["top"], "StarterPackPopup");
  EXPECT_EQ(ui[0]["ui"]["storeSheet"]["product"], "starter_pack");
  // Rules out just this popup; another one, or none, may be on top by now.
  EXPECT_NE(ui[1]["ui"]["top"], "StarterPackPopup") << "a bought pack is not offered on";
  const auto store = out.Of("store");
  ASSERT_EQ(store.size(), 1u);
  ASSERT_EQ(store[0]["store"]["ledger"].size(), 1u);
  EXPECT_EQ(store[0]["store"]["ledger"][0]["state"], "acknowledged");
  // The pack's 50 gems, once.
  EXPECT_EQ(out.State(1)["player"]["hardCurrency"], out.State(0)["player"]["hardCurrency"].get<int>() + 50);
}

// Runs one script with one seed twice and compares the complete outputs, so a value that differs
// between runs, such as a random id, fails the test.
TEST(StoreScenario, TheSameScriptNumbersItsTransactionsTheSameEveryTime) {
  const std::vector<std::string> script = {
      Line({{"cmd", "reset"}, {"seed", 1}, {"prefs", {{"TCandPrivacy", "accepted"}}}}),
      Line({{"cmd", "player"}, {"set", {{"currentLevelIndex", 3}, {"softCurrency", 10}}}}),
      Line({{"cmd", "boot"}}), Advance(3), Press("LoadingScreen.Play"), Advance(1),
      Press("DailyRewardPopup.Collect"), Advance(1), Press("MainScreen.OpenShop"), Advance(1),
      Line({{"cmd", "press"}, {"target", "ShopPopup.Purchase"}, {"shopId", "gems_handful"}}),
      Press("StoreSheet.Buy"), Advance(1), Line({{"cmd", "store"}}),
  };
  const DriverOutput first = RunDriver(script);
  const DriverOutput second = RunDriver(script);
  // Only the first run is looked into, as the last check makes the second equal to it. Without
  // these checks, two runs that failed in the same way would compare equal and pass.
  ASSERT_TRUE(first.Of("error").empty()) << first.text;
  const auto store = first.Of("store");
  ASSERT_EQ(store.size(), 1u);
  ASSERT_EQ(store[0]["store"]["ledger"].size(), 1u);
  EXPECT_EQ(store[0]["store"]["ledger"][0]["state"], "acknowledged");
  EXPECT_EQ(first.text, second.text);
}

}  // namespace
}  // namespace pawlish::scenario
