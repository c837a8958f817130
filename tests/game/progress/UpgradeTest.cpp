// The upgrade record's timer and speed-ups, the availability and recommendation queries, and the
// readiness announcement, on small ladders set up here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClockGame.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

// Sets up the ladders and gives short access to the two kinds that have something to buy. The
// helpers look the player up on each call, so they can be used again after a restart.
class UpgradeTest : public FakeClockGame {
 protected:
  // Three bath entries and two grooming table entries; the other kinds have level 0 only.
  // Orders: bath 1 → 3, bath 2 → 0, table 1 → 2.
  void UseLadders() {
    GameData& c = Config();
    // assign replaces the whole ladder, so nothing of the loaded configuration remains. Pointers
    // to earlier entries become invalid, so take them after this call.
    c.bathUpgradesConfig.assign(3, BathUpgradesConfig{});
    c.groomingTableUpgradesConfig.assign(2, GroomingTableUpgradesConfig{});
    c.groomingStyleUpgradesConfig.assign(1, GroomingStyleUpgradesConfig{});
    c.foodDispenserUpgradesConfig.assign(1, FoodDispenserUpgradesConfig{});
    c.petFoodUpgradesConfig.assign(1, PetFoodUpgradesConfig{});
    c.toysUpgradesConfig.assign(1, ToysUpgradesConfig{});
    // Entry 1 is what a bath at level 0 would buy next: rank 3, 100 coins, open from level index
    // 2.
    c.bathUpgradesConfig[1].recommendOrder = 3;
    c.bathUpgradesConfig[1].softCurrency = 100;
    c.bathUpgradesConfig[1].levelAvailable = 2;
    c.bathUpgradesConfig[2].recommendOrder = 0;  // cheapest, never recommended
    c.groomingTableUpgradesConfig[1].recommendOrder = 2;
    c.groomingTableUpgradesConfig[1].hardCurrency = 5;
  }
  PlayerData::Upgrade& Bath() { return *Player().GetUpgrade(UpgradeType::Bath); }
  PlayerData::Upgrade& Table() { return *Player().GetUpgrade(UpgradeType::GroomingTable); }
  // Passes the ladder and the player's entry of the same kind; the query relies on the two
  // belonging together.
  bool Available(UpgradeType kind) {
    return Player().UpgradeAvailable(Config().GetUpgradeConfigsByType(kind), *Player().GetUpgrade(kind));
  }
  // Bath is kind 0 and comes first in the stored list.
  Json StoredBath() { return Stored()["upgrades"][0]; }
};

// The advert halves the remaining time, unless that half is within the threshold, in which case
// the upgrade finishes at once.
TEST_F(UpgradeTest, TheAdvertFinishesAtOnceWhenHalfTheRestIsWithinTheThreshold) {
  Config().upgradeAdSpeedUpInstantTresholdMinutes = 5;
  const struct {
    double minutesLeft;
    bool instant;
    double minutesLeftAfter;
  } cases[] = {
      {9, true, 0},       // 4.5 minutes is within 5
      {10, true, 0},      // exactly 5
      {11, false, 5.5},   // the rest is halved
      {120, false, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutesLeft);
    // The cases share one record and each ends by completing a level, so the level climbs from
    // case to case and is compared with its value just before.
    PlayerData::Upgrade& bath = Bath();
    // Start takes seconds: 9 minutes become 540.
    bath.Start(static_cast<float>(c.minutesLeft * 60));
    // Has to be asked before the speed-up, which changes the remaining time the answer is based
    // on.
    EXPECT_EQ(bath.IsInstantOnSpeedUpDouble(), c.instant);
    bath.SpeedUpDouble();
    EXPECT_EQ(bath.GetTime(), Now().AddMinutes(c.minutesLeftAfter));
    EXPECT_EQ(bath.Ready(), c.instant);
    EXPECT_TRUE(bath.BoostedWithAd());
    EXPECT_EQ(StoredBath()["getTime"], TimeStrings::Write(bath.GetTime())) << "saved";
    EXPECT_EQ(StoredBath()["boostedWithAd"], true);
    // Delivered: the flag is cleared for the next level's run.
    const int level = bath.Level();
    // Complete doesn't check the timer. In the 11 and 120 minute cases the upgrade isn't ready at
    // this point, and the level still goes up by one.
    bath.Complete();
    EXPECT_EQ(bath.Level(), level + 1);
    EXPECT_FALSE(bath.BoostedWithAd());
    EXPECT_FALSE(bath.InProgress());
    EXPECT_EQ(bath.GetTime(), TimeStrings::LATEST);
    EXPECT_EQ(StoredBath()["level"], level + 1);
    EXPECT_EQ(StoredBath()["boostedWithAd"], false);
  }
}

// Listeners are called after the change: at the start event the upgrade is already in progress,
// and at the complete event the level is raised and the timer cleared.
TEST_F(UpgradeTest, StartAndCompleteSaveAndRaiseTheirEventsInOrder) {
  std::vector<std::string> seen;
  Player().upgradeStart.Subscribe([&](PlayerData::Upgrade& u) {
    seen.push_back("start " + std::string(ToString(u.UpgradeType())) + " " + std::to_string(u.InProgress()));
  });
  Player().upgradeComplete.Subscribe([&](PlayerData::Upgrade& u) {
    seen.push_back("complete level " + std::to_string(u.Level()) + " " + std::to_string(u.InProgress()));
  });
  int refreshes = 0;
  Player().notificationScheduleChanged.Subscribe([&] { ++refreshes; });
  PlayerData::Upgrade& table = Table();
  table.Start(60);
  EXPECT_TRUE(table.InProgress());
  EXPECT_FALSE(table.Ready());
  EXPECT_EQ(table.RemainingSeconds(), 60);
  clock->AdvanceSeconds(60);
  EXPECT_TRUE(table.Ready()) << "ready when the clock reaches the finish time";
  EXPECT_EQ(table.RemainingSeconds(), 0);
  table.Complete();
  EXPECT_EQ(seen, (std::vector<std::string>{"start GroomingTable 1", "complete level 1 0"}));
  // One refresh comes from Start and one from Complete, although Complete changes the level, the
  // timer and the advert flag together.
  EXPECT_EQ(refreshes, 2) << "each saved change refreshes the notification schedule";
  Restart();
  EXPECT_EQ(Table().Level(), 1);
  EXPECT_FALSE(Table().InProgress());
}

// Availability looks at the entry after the current level. For bath level 0 that is entry 1, which
// needs level index 2 and 100 coins, both limits included. From level 2 on there is no next entry,
// whatever the purse holds.
TEST_F(UpgradeTest, AnEntryIsAvailableWhenOpenAffordableAndNotBeyondTheLadder) {
  UseLadders();
  PlayerData& player = Player();
  const struct {
    const char* what;
    int bathLevel, levelIndex, coins;
    bool available;
  } cases[] = {
      {"open and paid", 0, 2, 100, true},
      {"level index below the entry's", 0, 1, 100, false},
      {"a coin short", 0, 2, 99, false},
      {"the last entry reached", 2, 50, 1000, false},
      {"beyond the ladder", 3, 50, 1000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bath().SetLevel(c.bathLevel);
    player.SetCurrentLevelIndex(c.levelIndex);
    player.SetSoftCurrency(c.coins);
    EXPECT_EQ(Available(UpgradeType::Bath), c.available);
  }
  // A running kind still counts: availability does not ask.
  Bath().SetLevel(0);
  player.SetCurrentLevelIndex(2);
  player.SetSoftCurrency(100);
  // Start takes no payment: the 100 coins are still there, which is why the entry still counts as
  // affordable.
  Bath().Start(600);
  EXPECT_TRUE(Available(UpgradeType::Bath));
  EXPECT_TRUE(player.HasAvailableUpgrades());
  player.SetSoftCurrency(0);
  EXPECT_FALSE(player.HasAvailableUpgrades()) << "the table needs gems, the others have no next entry";
  // Exactly the price of table entry 1, so one affordable kind is enough for the overall answer.
  player.SetHardCurrency(5);
  EXPECT_TRUE(player.HasAvailableUpgrades());
}

// The lowest rank above 0 wins, so the table (2) comes before the bath (3). Neither price nor
// level index matters: this player has an empty purse and stands at index 0, yet bath 1 is still
// recommended.
TEST_F(UpgradeTest, TheRecommendationSkipsUnrankedHadAndRunningEntries) {
  UseLadders();
  const GameData& c = Config();
  // The result is compared by address, so the ladders must not be resized while these pointers are
  // in use.
  const UpgradeConfig* table1 = &c.groomingTableUpgradesConfig[1];
  const UpgradeConfig* bath1 = &c.bathUpgradesConfig[1];
  const struct {
    const char* what;
    int bathLevel, tableLevel;
    float bathRun, tableRun;  // seconds left of a running upgrade; below 0: idle
    const UpgradeConfig* expected;
  } cases[] = {
      {"lowest rank first", 0, 0, -1, -1, table1},
      {"the table had", 0, 1, -1, -1, bath1},
      {"the table running", 0, 0, -1, 60, bath1},
      {"both running", 0, 0, 60, 60, nullptr},
      {"bath 2 unranked though cheapest", 1, 1, -1, -1, nullptr},
      {"a ready upgrade still blocks its kind", 0, 1, 0, -1, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Stops whatever the previous case started; LATEST reads as not running.
    for (PlayerData::Upgrade* u : {&Bath(), &Table()}) u->SetGetTime(TimeStrings::LATEST);
    Bath().SetLevel(k.bathLevel);
    Table().SetLevel(k.tableLevel);
    // A run of 0 seconds is ready at once but not yet delivered, and that still keeps the bath out
    // of the recommendation.
    if (k.bathRun >= 0) Bath().Start(k.bathRun);
    if (k.tableRun >= 0) Table().Start(k.tableRun);
    EXPECT_EQ(Player().RecommendedUpgrade(), k.expected);
  }
}

// Locked is decided before anything else, so a running upgrade shows as locked until its ladder
// opens. A kind at its last entry is Max.
TEST_F(UpgradeTest, EachKindIsInOneOfFourStates) {
  UseLadders();
  // The level 0 entry opens the ladder as a whole: at index 2 the bath is locked, at index 3 it is
  // not.
  Config().bathUpgradesConfig[0].levelAvailable = 3;
  const struct {
    const char* what;
    int levelIndex, bathLevel;
    bool running;
    UpgradeState expected;
  } cases[] = {
      {"ladder not open yet", 2, 0, false, UpgradeState::Locked},
      {"locked hides a running delivery too", 2, 0, true, UpgradeState::Locked},
      {"open", 3, 0, false, UpgradeState::Available},
      {"running", 3, 1, true, UpgradeState::Delivery},
      {"last entry reached", 3, 2, false, UpgradeState::Max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player().SetCurrentLevelIndex(c.levelIndex);
    Bath().SetLevel(c.bathLevel);
    // Clears the timer left by the case before, which would otherwise turn the open and last-entry
    // rows into deliveries.
    Bath().SetGetTime(TimeStrings::LATEST);
    if (c.running) Bath().Start(60);
    EXPECT_EQ(Player().StateOf(UpgradeType::Bath), c.expected);
  }
}

// CheckReadyUpgrades is called again and again, as in a frame loop, and must announce a finished
// upgrade once. The mark that stops repeats doesn't outlast a restart, so an undelivered upgrade
// is announced again in the next run.
TEST_F(UpgradeTest, AReadyUpgradeIsAnnouncedOncePerStartOfTheApp) {
  int announced = 0;
  int offered = 0;
  // Attaches both callbacks to the current run's player, so it has to be called again after a
  // restart.
  auto listen = [&] {
    Player().upgradeReady.Subscribe([&](PlayerData::Upgrade& u) {
      EXPECT_EQ(u.UpgradeType(), UpgradeType::PetFood);
      EXPECT_TRUE(u.notificationSent);
      ++announced;
    });
    Player().offerDelivery = [&] {
      // Both counters are equal on entry because each earlier offer was followed by its
      // announcement. Were the announcement made first, announced would be one ahead here.
      EXPECT_EQ(announced, offered) << "the delivery is asked for before the announcement";
      ++offered;
    };
  };
  listen();
  Player().GetUpgrade(UpgradeType::PetFood)->Start(30);
  Player().CheckReadyUpgrades();
  EXPECT_EQ(announced, 0) << "still running";
  clock->AdvanceSeconds(30);
  // Blocking postpones the announcement without using it up: once the block is lifted, the next
  // check makes it.
  Player().deliveriesBlocked = true;
  Player().CheckReadyUpgrades();
  EXPECT_EQ(announced, 0) << "held back while deliveries are blocked";
  Player().deliveriesBlocked = false;
  for (int frame = 0; frame < 3; ++frame) Player().CheckReadyUpgrades();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(offered, 1);

  Restart();
  listen();
  for (int frame = 0; frame < 3; ++frame) Player().CheckReadyUpgrades();
  EXPECT_EQ(announced, 2) << "announced once more after the restart";
  EXPECT_EQ(offered, 2);

  // The next level's run is announced in its turn.
  PlayerData::Upgrade& food = *Player().GetUpgrade(UpgradeType::PetFood);
  // Completing and starting again makes the kind eligible once more within the same run, which
  // brings the count from 2 to 3.
  food.Complete();
  food.Start(30);
  clock->AdvanceSeconds(30);
  for (int frame = 0; frame < 3; ++frame) Player().CheckReadyUpgrades();
  EXPECT_EQ(announced, 3);
}

}  // namespace
}  // namespace pawlish
