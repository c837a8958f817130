/*
 * These tests check how the player's record is loaded, repaired, changed and written back, on a
 * game with a fake clock. Most put a record or raw text in the preferences, call Player(), whose
 * first call in a run loads it, and then compare both the object and the stored JSON. Restart ends
 * a run, so the next Player() reads what the previous run left on disk. That fixes the order
 * within a test: Restart first, then store the record, then touch the player. Locale and log are
 * shared state that some cases set or clear for themselves.
 */
#include "game/progress/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>

#include "FakeClockGame.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {

class PlayerDataTest : public FakeClockGame {
 protected:
  // Returns the bytes unchanged because of the binary flag. A file that can't be opened gives an
  // empty string, not an error, so callers notice it when parsing fails.
  static std::string ReadFile(const std::filesystem::path& p) {
    std::stringstream s;
    s << std::ifstream(p, std::ios::binary).rdbuf();
    return s.str();
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text has been flushed
    // before the function returns and the next run can read it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }
  // Formats in the current locale, which is also the first one a load would expect, so records
  // built with it need no conversion.
  static std::string Write(DateTime t) { return Locale::Current().FormatDateTime(t); }
  // Builds entries for kinds 0 to count - 1, all at the same level. The empty getTime stands for
  // an upgrade that is not running.
  static Json Upgrades(int count, int level) {
    Json list = Json::array();
    for (int t = 0; t < count; ++t)
      list.push_back(Json{{"upgradeType", t}, {"level", level}, {"getTime", ""}, {"boostedWithAd", false}});
    return list;
  }
};

// An empty store has no reward time, so the load takes the reset path: streak 0 and a reward due
// now. The stored text is compared as a whole, which pins the key order and the defaults as well
// as the values.
TEST_F(PlayerDataTest, FirstLoadResetsTheStreakAndWritesTheWholeRecordInOrder) {
  int loads = 0;
  // The record before its first access, which loads it.
  PlayerData& unloaded = CurrentGame().Singleton<PlayerData>();
  // The callback has to be attached before Player() is called, since that call runs the load and
  // raises the event.
  const CallbackToken token = unloaded.onDataLoaded.Subscribe([&] { ++loads; });
  PlayerData& player = Player();
  player.onDataLoaded.Unsubscribe(token);
  EXPECT_EQ(&unloaded, &player);
  EXPECT_EQ(&Player(), &player);
  EXPECT_EQ(loads, 1) << "loaded once, on first access";

  EXPECT_EQ(player.DailyRewardStreak(), 0);
  EXPECT_EQ(player.NextDailyRewardGetTime(), Now());
  EXPECT_EQ(player.Lives(), 5);
  ASSERT_EQ(player.Upgrades().size(), 6u);
  for (int t = 0; t < 6; ++t) {
    const PlayerData::Upgrade& u = player.Upgrades()[static_cast<size_t>(t)];
    EXPECT_EQ(u.UpgradeType(), static_cast<UpgradeType>(t));
    EXPECT_EQ(u.Level(), 0);
    EXPECT_EQ(u.GetTime(), TimeStrings::LATEST);
    EXPECT_FALSE(u.BoostedWithAd());
  }
  // The streak reset is the one write of a load, and it comes before the upgrade list is built.
  EXPECT_EQ(StoredText(),
            R"({"soundsOff":false,"musicOff":false,"currentLevelIndex":0,"softCurrency":0,"hardCurrency":0,)"
            R"("lives":5,"nextLifeGetTime":"","infiniteLivesUntilTime":"","nextIdleEarningTime":"",)"
            R"("visitorPatiencePowerUpCount":0,"receivedGifts":[],"upgrades":[],"completedTutorialBlocks":[],)"
            R"("chargeUpCount":0,"speedUpServiceCount":0,"doubleUpEarningsCount":0,)"
            R"("nextDailyRewardGetTime":"3/14/2026 10:00:00 AM","dailyRewardStreak":0,)"
            R"("starterPackOfferEndTime":"","starterPackPurchased":false,"starterPackTimerActivated":false,)"
            R"("starterPackLoggedInTimes":0,"starterPackLastChanceUsed":false,"winnerPackLastShown":0,)"
            R"("nextRewardAdAvailabletime":""})");

  // The six default entries exist in memory only until some setter saves. This save writes the
  // whole record, so the list that was stored empty now holds entry 5.
  player.SetSoftCurrency(40);
  // The extra parentheses are needed because braces don't stop the preprocessor from splitting
  // macro arguments at commas.
  EXPECT_EQ(Stored()["upgrades"][5],
            (Json{{"upgradeType", 5}, {"level", 0}, {"getTime", ""}, {"boostedWithAd", false}}));

  Restart();
  EXPECT_EQ(Player().SoftCurrency(), 40) << "the record reached the disk";
  EXPECT_EQ(Player().DailyRewardStreak(), 0);
}

// A load resets the streak when the reward is more than 48 hours overdue, when the streak has
// reached DAILY_REWARDS, or when it is negative. The limit is exclusive: 48 hours exactly keeps a
// streak of 3, while 49 hours drops it to 0.
TEST_F(PlayerDataTest, LoadRepairsTheDailyStreak) {
  struct Case {
    const char* what;
    int streak;
    // Negative values lie in the future: -20 makes the reward due 20 hours from now.
    double dueHoursAgo;
    bool reset;
  };
  // The rows trip one condition at a time. The streak that is too long is just 1 hour overdue, and
  // the negative one isn't due yet, so neither could be reset for its age.
  const Case cases[] = {
      {"49 hours overdue", 3, 49, true},
      {"47 hours overdue", 3, 47, false},
      {"exactly 48 hours overdue", 3, 48, false},
      {"streak past the configured days", DAILY_REWARDS, 1, true},
      {"last configured day", DAILY_REWARDS - 1, 1, false},
      {"due tomorrow", 2, -20, false},
      {"negative streak", -1, -20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record loads once per run, so a new run is needed before another stored record can take
    // effect.
    Restart();
    const DateTime due = Now().AddHours(-c.dueHoursAgo);
    StoreRecord(Json{{"dailyRewardStreak", c.streak}, {"nextDailyRewardGetTime", Write(due)}});
    // Taken after storing and before the first Player() call, so any write made by the load would
    // show up as a difference.
    const std::string before = StoredText();
    PlayerData& player = Player();
    if (c.reset) {
      EXPECT_EQ(player.DailyRewardStreak(), 0);
      EXPECT_EQ(player.NextDailyRewardGetTime(), Now());
      EXPECT_EQ(Stored()["dailyRewardStreak"], 0);
    } else {
      EXPECT_EQ(player.DailyRewardStreak(), c.streak);
      EXPECT_EQ(player.NextDailyRewardGetTime(), due);
      EXPECT_EQ(StoredText(), before) << "a load without a reset writes nothing";
    }
  }
}

// A list with fewer entries than there are kinds is thrown away as a whole: five entries at level
// 2 come back as six at level 0. With six entries the stored levels survive.
TEST_F(PlayerDataTest, LoadRebuildsAShortUpgradeListAndKeepsAFullOne) {
  StoreRecord(Json{{"upgrades", Upgrades(5, 2)}});
  ASSERT_EQ(Player().Upgrades().size(), 6u);
  for (const auto& u : Player().Upgrades()) EXPECT_EQ(u.Level(), 0) << "an older five-entry list starts over";
  // Toys is kind 5, the one a five-entry list lacks, so finding it shows that the rebuilt list
  // covers it.
  EXPECT_EQ(Player().GetUpgrade(UpgradeType::Toys)->UpgradeType(), UpgradeType::Toys);

  Restart();
  StoreRecord(Json{{"upgrades", Upgrades(6, 2)}});
  ASSERT_EQ(Player().Upgrades().size(), 6u);
  for (const auto& u : Player().Upgrades()) EXPECT_EQ(u.Level(), 2);
}

// Six entries pass the length check even though one kind appears twice and another is absent. The
// load then adds the absent kind at level 0 and leaves the rest alone, so callers can dereference
// GetUpgrade for Toys.
TEST_F(PlayerDataTest, LoadAddsAKindMissingFromADamagedList) {
  Json list = Upgrades(6, 1);
  list[5]["upgradeType"] = 0;  // two baths, no toys
  list[5]["level"] = 4;
  StoreRecord(Json{{"upgrades", list}});
  PlayerData& player = Player();
  ASSERT_NE(player.GetUpgrade(UpgradeType::Toys), nullptr);
  EXPECT_EQ(player.GetUpgrade(UpgradeType::Toys)->Level(), 0);
  // Bath now has entries at level 1 (index 0) and level 4 (index 5). The lookup goes by kind and
  // stops at the first match, so the answer is 1.
  EXPECT_EQ(player.GetUpgrade(UpgradeType::Bath)->Level(), 1) << "the first entry of a kind counts";
  EXPECT_TRUE(Log::Contains("no Toys entry"));
}

TEST_F(PlayerDataTest, TheConfigurationReadsThePlayersUpgradeLevels) {
  Config().bathUpgradesConfig.assign(3, BathUpgradesConfig{});
  // Gives the three levels speeds of 10, 9 and 8, so the duration returned below tells which level
  // was read: 8 can come from level 2 alone.
  for (size_t i = 0; i < 3; ++i) Config().bathUpgradesConfig[i].speed = 10.0f - static_cast<float>(i);
  Player().GetUpgrade(UpgradeType::Bath)->SetLevel(2);
  EXPECT_FLOAT_EQ(Config().GetServiceDuration(ServiceType::BATH), 8.0f);
}

// Pins the order of saving and notifying. The level event is raised before the save, so its
// listener still finds the old value in the store; the currency and sound events come after it.
TEST_F(PlayerDataTest, SettersSaveAndNotifyInTheirOrder) {
  PlayerData& player = Player();
  std::vector<std::string> seen;  // "callback: stored value at that moment"
  // Makes a listener that reads the store at the moment it is called. That is what exposes the
  // order, because reading after the setter returns would show the new value either way.
  auto record = [&](const char* name, const char* key) {
    return [&seen, this, name, key] { seen.push_back(std::string(name) + ": " + Stored()[key].dump()); };
  };
  player.newLevelReached += record("newLevelReached", "currentLevelIndex");
  player.softCurrencyUpdated += record("softCurrencyUpdated", "softCurrency");
  player.hardCurrencyUpdated += record("hardCurrencyUpdated", "hardCurrency");
  player.soundsOffStateChange += [&](bool value) {
    seen.push_back("soundsOffStateChange(" + std::string(value ? "true" : "false") + "): " + Stored()["soundsOff"].dump());
  };

  player.SetCurrentLevelIndex(3);
  player.SetSoftCurrency(120);
  player.SetHardCurrency(-4);  // callers test affordability; the setter still holds it at 0
  player.SetSoundsOff(true);
  // The level was set to 3 but its listener saw 0, the value saved earlier. The other three saw
  // their new values, with -4 already held at 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"newLevelReached: 0", "softCurrencyUpdated: 120",
                                            "hardCurrencyUpdated: 0", "soundsOffStateChange(true): true"}));
  EXPECT_EQ(Stored()["currentLevelIndex"], 3);
}

// Runs each setter in the table, then checks the key it should write and whether it asks for a new
// notification schedule. All rows share one player, so a row looks at its own key alone.
TEST_F(PlayerDataTest, EveryStoredSetterSaves) {
  PlayerData& player = Player();
  const DateTime t = DateTime::FromCivil(2026, 3, 15, 18, 30, 5);
  struct Case {
    const char* key;
    // The lambdas hold references to player and t, which are declared before the table and outlive
    // it.
    std::function<void()> set;
    Json stored;
    // True for the lives and the next daily reward time. For the other rows the test insists on no
    // refresh at all, so a setter that starts raising the event needs its row changed.
    bool refreshesNotifications = false;
  };
  const Case cases[] = {
      {"musicOff", [&] { player.SetMusicOff(true); }, true},
      {"lives", [&] { player.SetLives(2); }, 2, true},
      {"nextLifeGetTime", [&] { player.SetNextLifeGetTime(t); }, "3/15/2026 6:30:05 PM"},
      {"infiniteLivesUntilTime", [&] { player.SetInfiniteLivesUntilTime(t); }, "3/15/2026 6:30:05 PM"},
      {"nextIdleEarningTime", [&] { player.SetNextIdleEarningTime(t); }, "3/15/2026 6:30:05 PM"},
      {"visitorPatiencePowerUpCount", [&] { player.SetPowerupsCount(-2); }, 0},
      {"nextDailyRewardGetTime", [&] { player.SetNextDailyRewardGetTime(t); }, "3/15/2026 6:30:05 PM", true},
      {"dailyRewardStreak", [&] { player.SetDailyRewardStreak(4); }, 4},
      {"starterPackOfferEndTime", [&] { player.SetStarterPackOfferEndTime(t); }, "3/15/2026 6:30:05 PM"},
      {"starterPackPurchased", [&] { player.SetStarterPackPurchased(true); }, true},
      {"starterPackTimerActivated", [&] { player.SetStarterPackTimerActivated(true); }, true},
      {"starterPackLoggedInTimes", [&] { player.SetStarterPackLoggedInTimes(3); }, 3},
      {"starterPackLastChanceUsed", [&] { player.SetStarterPackLastChanceUsed(true); }, true},
      {"winnerPackLastShown", [&] { player.SetWinnerPackLastShown(15); }, 15},
      {"nextRewardAdAvailabletime", [&] { player.SetNextRewardAdAvailable(t); }, "3/15/2026 6:30:05 PM"},
  };
  int refreshes = 0;
  player.notificationScheduleChanged += [&] { ++refreshes; };
  for (const Case& c : cases) {
    // Cleared for each row, so that the count belongs to the one setter called next.
    refreshes = 0;
    c.set();
    EXPECT_EQ(Stored()[c.key], c.stored) << c.key;
    EXPECT_EQ(refreshes, c.refreshesNotifications ? 1 : 0) << c.key;
  }
  EXPECT_EQ(player.PowerupsCount(), 0) << "negative power-up counts are stored as 0";

  refreshes = 0;
  // Entries of a fresh record stand in kind order, so GroomingStyle is found at index 2 and Toys
  // at index 5 of the stored list.
  player.GetUpgrade(UpgradeType::GroomingStyle)->SetLevel(2);
  EXPECT_EQ(Stored()["upgrades"][2]["level"], 2);
  player.GetUpgrade(UpgradeType::Toys)->SetGetTime(t);
  EXPECT_EQ(Stored()["upgrades"][5]["getTime"], "3/15/2026 6:30:05 PM");
  EXPECT_EQ(refreshes, 2) << "an upgrade change refreshes the notification schedule after saving";
}

// A time that is not set reads as whichever extreme makes it harmless: the next life is never due
// (LATEST), while infinite lives and the starter offer are already over (EARLIEST).
TEST_F(PlayerDataTest, UnsetTimesReadAsTheirDefaults) {
  PlayerData& player = Player();
  EXPECT_EQ(player.NextLifeGetTime(), TimeStrings::LATEST);
  EXPECT_EQ(player.InfiniteLivesUntilTime(), TimeStrings::EARLIEST);
  EXPECT_EQ(player.StarterPackOfferEndTime(), TimeStrings::EARLIEST);
  // Checked before the getter runs, to show that the getter below, and not the load, fills in this
  // time.
  EXPECT_EQ(Stored()["nextIdleEarningTime"], "");

  // These two getters store their default, so a new player can collect at once.
  EXPECT_EQ(player.NextIdleEarningTime(), Now());
  EXPECT_EQ(Stored()["nextIdleEarningTime"], "3/14/2026 10:00:00 AM");
  // With the clock moved on by 60 seconds, a getter that recomputed its default would return the
  // new time. The expected value is still the first one, 60 seconds back.
  clock->AdvanceSeconds(60);
  EXPECT_EQ(player.NextIdleEarningTime(), Now().AddSeconds(-60)) << "set once, not every read";
  EXPECT_EQ(player.NextRewardAdAvailable(), TimeStrings::EARLIEST);
  // The default is written out as a real date, so this field is no longer the empty text of an
  // unset time.
  EXPECT_EQ(Stored()["nextRewardAdAvailabletime"], "1/1/0001 12:00:00 AM");
}

// Booster setters change the count in memory without saving. The count reaches the disk when some
// other setter writes the whole record, and is lost if the run ends first.
TEST_F(PlayerDataTest, BoosterCountsRideOnTheNextSave) {
  PlayerData& player = Player();
  player.SetBoosterCount(BoosterType::CHARGE_UP, 4);
  player.AddBoosterCount(BoosterType::SPEED_UP_SERVICES, 2);
  player.AddBoosterCount(BoosterType::SPEED_UP_SERVICES, 1);
  EXPECT_EQ(player.BoosterCount(BoosterType::CHARGE_UP), 4);
  EXPECT_EQ(player.BoosterCount(BoosterType::SPEED_UP_SERVICES), 3);
  Restart();  // quit without any other change
  EXPECT_EQ(Player().BoosterCount(BoosterType::CHARGE_UP), 0);
  EXPECT_EQ(Player().BoosterCount(BoosterType::SPEED_UP_SERVICES), 0);

  Player().SetBoosterCount(BoosterType::DOUBLE_UP_EARNINGS, 5);
  Player().SetHardCurrency(10);  // any saved change writes them
  // A value that none of the three stored counters answers to. Its count goes to a spare counter
  // that can be read back during the run but has no key in the record.
  const auto other = static_cast<BoosterType>(9);
  Player().SetBoosterCount(other, 7);
  EXPECT_EQ(Player().BoosterCount(other), 7) << "the scratch count";
  // Saves once more after the spare count was set, so the 0 read after the restart can't be put
  // down to a missing save.
  Player().SetSoftCurrency(1);
  Restart();
  EXPECT_EQ(Player().BoosterCount(BoosterType::DOUBLE_UP_EARNINGS), 5);
  EXPECT_EQ(Player().BoosterCount(other), 0) << "the scratch count is never stored";
}

// Adding a block twice stores it twice, as nothing filters duplicates. Lookups need the full name
// in the same case, so neither "firstbath" nor the shorter "FirstBat" matches.
TEST_F(PlayerDataTest, TutorialBlocksAreStoredAsAddedAndMatchedExactly) {
  Player().AddCompletedTutorialBlock("FirstBath");
  Player().AddCompletedTutorialBlock("FirstBath");
  EXPECT_EQ(Stored()["completedTutorialBlocks"], (Json{"FirstBath", "FirstBath"}));
  EXPECT_TRUE(Player().TutorialBlockCompleted("FirstBath"));
  EXPECT_FALSE(Player().TutorialBlockCompleted("firstbath"));
  EXPECT_FALSE(Player().TutorialBlockCompleted("FirstBat"));
}

// Text that parses but isn't an object, such as an array or a bare string, is treated like broken
// JSON. The load copies it to a second key first, because the fresh record's own write then
// replaces the original.
TEST_F(PlayerDataTest, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
  const char* texts[] = {R"({"softCurrency": 900, "lives": 3,)", "[1, 2, 3]", R"("just text")", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Restart();
    Log::Clear();
    StoreText(text);
    PlayerData& player = Player();
    EXPECT_EQ(CurrentGame().Prefs().GetString(PlayerData::PLAYER_DATA_UNREADABLE), text);
    EXPECT_TRUE(Log::Contains("kept it under \"playerData.unreadable\""));
    EXPECT_EQ(player.SoftCurrency(), 0);
    EXPECT_EQ(Stored()["dailyRewardStreak"], 0) << "the fresh record replaced it";

    // A later save and load must leave the kept text alone; the fresh record is readable, so
    // nothing new is put aside.
    player.SetSoftCurrency(5);
    Restart();
    EXPECT_EQ(Player().SoftCurrency(), 5);
    EXPECT_EQ(CurrentGame().Prefs().GetString(PlayerData::PLAYER_DATA_UNREADABLE), text) << "still kept";
  }
}

// Negative levels are raised to 0 and logged, while a level above the top is logged but kept. Each
// kind gets one stored level, by index: Bath -5, which becomes 0, up to Toys 99, which stays 99.
TEST_F(PlayerDataTest, LoadBringsEveryUpgradeLevelBackIntoItsLadder) {
  const int last = static_cast<int>(Config().bathUpgradesConfig.size()) - 1;
  // The level 2 in the table has to lie inside the ladder, so the test stops here if the
  // configured one is too short.
  ASSERT_GT(last, 1);
  const int stored[] = {-5, -1, 0, 2, last, 99};
  Json list = Json::array();
  for (int t = 0; t < 6; ++t)
    list.push_back(Json{{"upgradeType", t}, {"level", stored[t]}, {"getTime", ""}, {"boostedWithAd", false}});
  StoreRecord(Json{{"upgrades", list}});
  PlayerData& player = Player();
  // Above the top is kept: a longer remote ladder may not have arrived yet.
  const int expected[] = {0, 0, 0, 2, last, 99};
  for (int t = 0; t < 6; ++t)
    EXPECT_EQ(player.GetUpgrade(static_cast<UpgradeType>(t))->Level(), expected[t]) << "kind " << t;
  EXPECT_TRUE(Log::Contains("playerData.upgrades[0].level: -5 is outside the Bath ladder (0 to "));
  EXPECT_TRUE(Log::Contains("playerData.upgrades[5].level: 99 is above the Toys ladder"));
  // The screens ask these with whatever level the record holds; none may read outside a ladder.
  player.SetSoftCurrency(PlayerData::MAX_AMOUNT);
  // Both purses are full, so a price can't be the reason that nothing is on offer below.
  player.SetHardCurrency(PlayerData::MAX_AMOUNT);
  // For -1 the next index would be 0, a real entry, and the expected answer is still false. At the
  // other end, last has no entry after it and 1000 is far outside.
  for (int level : {-5, -2, -1, last, 1000}) {
    for (UpgradeData& u : player.Upgrades()) u.SetLevel(level);
    EXPECT_FALSE(player.HasAvailableUpgrades()) << level;
    // The result is dropped on purpose: what counts is that the call returns for such levels.
    player.RecommendedUpgrade();
  }
}

TEST_F(PlayerDataTest, StoredAmountsOutsideTheirRangeAreRepairedWithALine) {
  const struct {
    const char* key;
    Json stored;
    int expected;
    const char* logged;
  } cases[] = {
      {"softCurrency", -5, 0, "playerData.softCurrency: -5 is outside 0 to 999999999; repaired to 0"},
      {"softCurrency", 5000000000LL, PlayerData::MAX_AMOUNT, "5000000000 is outside the integer range"},
      {"hardCurrency", 1e300, PlayerData::MAX_AMOUNT, "playerData.hardCurrency: 2147483647 is outside 0 to 999999999"},
      {"hardCurrency", -1e300, 0, "is outside the integer range; read as -2147483648"},
      {"hardCurrency", 2.5, 0, "playerData.hardCurrency: expected integer"},
      {"lives", -3, 0, "playerData.lives: -3 is outside"},
      {"currentLevelIndex", 2147483647, PlayerData::MAX_AMOUNT, "playerData.currentLevelIndex: 2147483647"},
      {"visitorPatiencePowerUpCount", -9, 0, "playerData.visitorPatiencePowerUpCount: -9"},
      {"chargeUpCount", -1, 0, "playerData.chargeUpCount: -1"},
      {"starterPackLoggedInTimes", -2147483648LL, 0, "playerData.starterPackLoggedInTimes"},
      {"winnerPackLastShown", 18446744073709551615ULL, PlayerData::MAX_AMOUNT, "read as 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored.dump());
    Restart();
    Log::Clear();
    StoreRecord(Json{{c.key, c.stored}});
    Player();
    // No setter is called between the load and this check, so the repaired value was written by
    // the load itself.
    EXPECT_EQ(Stored()[c.key], c.expected);
    // On failure the first logged line is printed; front() must not be called on an empty log,
    // hence the test before it.
    EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Texts().empty() ? "" : Log::Texts().front());
  }
}

// Amounts stay within 0 and MAX_AMOUNT whether they are set or added to: 100 - 1000 gives 0, and
// MAX + 30 gives MAX.
TEST_F(PlayerDataTest, AmountArithmeticSaturatesAtTheMaximumAndAtZero) {
  constexpr int MAX = PlayerData::MAX_AMOUNT;
  const struct {
    // The operands are 64 bits wide, so the sum is exact before it is cut: INT32_MAX twice makes
    // 4294967294, which would overflow an int.
    int64_t a, b;
    int sum;
  } sums[] = {{MAX, 30, MAX},      {MAX - 1, 1, MAX},     {INT32_MAX, INT32_MAX, MAX}, {5, -7, 0},
              {INT32_MIN, -1, 0},  {100, -1000, 0},       {40, 2, 42}};
  for (const auto& c : sums) EXPECT_EQ(PlayerData::SaturatedSum(c.a, c.b), c.sum) << c.a << " + " << c.b;

  PlayerData& player = Player();
  player.SetSoftCurrency(MAX);
  player.AddSoftCurrency(30);  // a won level on a full purse
  EXPECT_EQ(player.SoftCurrency(), MAX);
  player.SetHardCurrency(100);
  player.AddHardCurrency(-1000);
  EXPECT_EQ(player.HardCurrency(), 0);
  player.SetSoftCurrency(-4);
  EXPECT_EQ(player.SoftCurrency(), 0);
  player.SetLives(-1);
  EXPECT_EQ(player.Lives(), 0);
  player.SetCurrentLevelIndex(INT32_MAX);
  EXPECT_EQ(player.CurrentLevelIndex(), MAX);
  player.SetBoosterCount(BoosterType::CHARGE_UP, MAX);
  // Boosters go through the same limit as the currencies: 3 more on a full count changes nothing.
  player.AddBoosterCount(BoosterType::CHARGE_UP, 3);
  EXPECT_EQ(player.BoosterCount(BoosterType::CHARGE_UP), MAX);
  player.SetPowerupsCount(INT32_MAX);
  EXPECT_EQ(player.PowerupsCount(), MAX);
  EXPECT_EQ(Stored()["currentLevelIndex"], MAX);
}

// The file parses but the record inside does not: the backup's record is the progress.
TEST_F(PlayerDataTest, ADamagedRecordIsRestoredFromTheBackupWhichLaterSavesKeep) {
  // Two runs with a save in each leave a backup whose record also holds the 900 coins, which the
  // restore below depends on.
  Player().SetSoftCurrency(900);
  Restart();
  Player().SetHardCurrency(7);
  // The edit is handed to Restart so that it happens after one run has ended and before the next
  // one reads the file.
  Restart([&] {
    Json file = *ParseJson(ReadFile(PrefsFile()));
    // Only the text of the record is cut short. The file around it stays valid JSON, so a check of
    // the file alone would not notice the damage.
    file[PlayerData::PLAYER_DATA] = R"({"softCurrency": 900,)";
    WriteFile(PrefsFile(), file.dump());
  });
  EXPECT_EQ(Player().SoftCurrency(), 900);
  EXPECT_TRUE(Log::Contains("kept it under \"playerData.unreadable\" and restored the record of the backup"));
  EXPECT_EQ(CurrentGame().Prefs().GetString(PlayerData::PLAYER_DATA_UNREADABLE), R"({"softCurrency": 900,)");

  // Saves and restarts later, neither copy on disk has lost the record.
  for (int run = 0; run < 3; ++run) {
    // Each pass writes a changed record and restarts, which gives the damaged text a chance to
    // move into the backup if a save ever copied it there.
    Player().SetHardCurrency(run);
    Restart();
    for (const char* suffix : {"", ".bak"}) {
      auto file = ParseJson(ReadFile(PrefsFile().string() + suffix));
      ASSERT_TRUE(file) << suffix;
      // The record sits in the file as a string, so it takes a second parse to get at its fields.
      auto record = ParseJson((*file)[PlayerData::PLAYER_DATA].get<std::string>());
      ASSERT_TRUE(record && record->is_object()) << suffix;
      EXPECT_EQ((*record)["softCurrency"], 900) << "run " << run << suffix;
    }
    EXPECT_EQ(Player().SoftCurrency(), 900);
  }
}

// Here the record is a nested object, not the usual string. It has to load all the same, and after
// one save and two restarts its values must still be there.
TEST_F(PlayerDataTest, ARecordStoredAsAJsonObjectIsReadAndKept) {
  Restart([&] {
    WriteFile(PrefsFile(), R"({"playerData": {"softCurrency": 900, "currentLevelIndex": 4}})");
  });
  EXPECT_EQ(Player().SoftCurrency(), 900);
  EXPECT_EQ(Player().CurrentLevelIndex(), 4);
  Player().SetHardCurrency(1);
  Restart();
  Restart();
  EXPECT_EQ(Player().SoftCurrency(), 900);
  EXPECT_EQ(Player().CurrentLevelIndex(), 4);
}

// Tries each supported locale as writer against each as reader, for a time in the record itself
// and one inside an upgrade entry.
TEST_F(PlayerDataTest, TimesRoundTripInEveryLocaleAndSurviveALocaleChange) {
  // Both days, 14 and 23, are above 12, so neither date stays valid if day and month are swapped.
  const DateTime lifeAt = DateTime::FromCivil(2026, 3, 14, 13, 5, 9);
  const DateTime upgradeAt = DateTime::FromCivil(2026, 3, 23, 7, 0, 0);
  for (const Locale* writer : Locale::Supported()) {
    SCOPED_TRACE(std::string(writer->Name()));
    Locale::SetCurrent(*writer);
    Restart();
    Player().SetNextLifeGetTime(lifeAt);
    Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(upgradeAt);
    EXPECT_EQ(Stored()["nextLifeGetTime"], writer->FormatDateTime(lifeAt));
    Restart();
    EXPECT_EQ(Player().NextLifeGetTime(), lifeAt);

    for (const Locale* reader : Locale::Supported()) {
      SCOPED_TRACE("read as " + std::string(reader->Name()));
      Locale::SetCurrent(*reader);
      // The locale has changed but the run has not, so this covers the loaded value; the restart
      // below makes the new locale read the old text.
      EXPECT_EQ(Player().NextLifeGetTime(), lifeAt) << "changed while running";
      Restart();
      EXPECT_EQ(Player().NextLifeGetTime(), lifeAt) << "changed between runs";
      EXPECT_EQ(Player().GetUpgrade(UpgradeType::Bath)->GetTime(), upgradeAt);
      // An explicit save rewrites the times in the reader's format, even though no value has
      // changed.
      Player().Save();
      EXPECT_EQ(Stored()["nextLifeGetTime"], reader->FormatDateTime(lifeAt)) << "rewritten in the new format";
      EXPECT_EQ(Stored()["upgrades"][0]["getTime"], reader->FormatDateTime(upgradeAt));
      // Puts the record back into the writer's format for the next reader. The locale must change
      // first, because the two setters save in whatever format is current.
      Locale::SetCurrent(*writer);
      Player().SetNextLifeGetTime(lifeAt);
      Player().GetUpgrade(UpgradeType::Bath)->SetGetTime(upgradeAt);
    }
  }
}

// A time in another locale's format is recognised, logged and used. Text that no locale can read
// is logged, counts as not set and is stored as empty.
TEST_F(PlayerDataTest, ATimeNoLocaleReadsIsLoggedAndCountsAsNotSet) {
  Locale::SetCurrent(*Locale::Find("de-DE"));
  StoreRecord(Json{{"lives", 2}, {"nextLifeGetTime", "3/14/2026 9:15:00 AM"}, {"infiniteLivesUntilTime", "soon"}});
  PlayerData& player = Player();
  EXPECT_TRUE(Log::Contains("playerData.nextLifeGetTime: \"3/14/2026 9:15:00 AM\" was written in the en-US format"));
  EXPECT_TRUE(Log::Contains("playerData.infiniteLivesUntilTime: \"soon\" is not a time"));
  EXPECT_EQ(player.InfiniteLivesUntilTime(), TimeStrings::EARLIEST);
  EXPECT_FALSE(player.InfiniteLivesActive());
  // The clock stands at 10:00 and lives come 30 minutes apart. From 2 lives, 9:15 and 9:45 add one
  // each, which makes 4, and the next is due at 10:15, stored in the German format.
  EXPECT_EQ(player.Lives(), 4) << "the en-US time still regenerates: 9:15 and 9:45 are past";
  EXPECT_EQ(Stored()["nextLifeGetTime"], "14.03.2026 10:15:00");
  EXPECT_EQ(Stored()["infiniteLivesUntilTime"], "");
}

}  // namespace
}  // namespace pawlish
