// The authored configuration, content/gamedata.json: it loads cleanly, is kept in the tidy form
// the export writes, and its economy and levels hang together.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/base/Game.h"
#include "game/progress/GameDataDocument.h"
#include "game/progress/GameDataOverride.h"

namespace pawlish {
namespace {

namespace fs = std::filesystem;

// One load serves the whole suite: the record, the folder and the log lines sit in static members,
// and gtest builds a new fixture object around them for each test. A test that changed the record
// would change it for the tests after it.
class GameDataContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::SetEchoToStderr(false);
    Log::Clear();
    // A temporary Game is built just to ask for its content folder and is gone by the end of the
    // line. The log was cleared before it, so lines logged while building it count as load lines
    // too.
    contentDir_ = Game().ContentDir();
    auto loaded = LoadGameDataFile(contentDir_ / "gamedata.json", contentDir_);
    // The lines are copied before the assertion and before any test runs, so nothing a test logs
    // later can get into them.
    loadLog_ = Log::Texts();
    // A failed load returns here, ahead of the move, and data_ stays a default record.
    ASSERT_TRUE(loaded.has_value());
    data_ = std::move(*loaded);
  }

  static inline fs::path contentDir_;
  static inline GameData data_;
  static inline std::vector<std::string> loadLog_;

  // Tests read the shared record through this const name; the one place that needs a mutable
  // record casts it away.
  const GameData& data = data_;

  // Every level with its 0-based level index (the looped ones at their first playing).
  std::vector<std::pair<int, const LevelData*>> AllLevels() const {
    // The pointers lead into the shared record's own level lists, so they hold as long as those
    // lists are not resized.
    std::vector<std::pair<int, const LevelData*>> all;
    int index = 0;
    // The index runs on from the main set into the looped set: after 40 main levels (0 to 39) the
    // first looped level gets index 40.
    for (const auto* set : {&data.mainLevelsSet, &data.loopedLevelsSet})
      for (const auto& level : set->levelsOrder) all.emplace_back(index++, &level);
    return all;
  }
};

TEST_F(GameDataContentTest, LoadsWithoutWarningsAndIsInTheExportedForm) {
  std::string joined;
  for (const auto& line : loadLog_) joined += line + "\n";
  EXPECT_TRUE(loadLog_.empty()) << joined;
  // Binary mode keeps the line endings as they are on disk, which the byte-for-byte comparison
  // below depends on.
  std::ifstream in(contentDir_ / "gamedata.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The loaded record is written out again and must give exactly the file's text. A key in another
  // order, a default left out or a different indent fails, even if the values are right.
  EXPECT_EQ(text.str(), GameDataDocumentText(data))
      << "normalise with: pawlish-configtool export --content content content/gamedata.json";
  // A remote version is accepted by comparing it with this one, so a version that does not parse
  // would shut out every remote document.
  EXPECT_TRUE(GameDataVersion::Parse(data.version).has_value()) << data.version;
}

TEST_F(GameDataContentTest, EveryPictureIsAContentFile) {
  std::vector<std::string> missing;
  // Pictures() hands out mutable strings, hence the cast. The callback just reads them, which
  // keeps the shared record unchanged for the other tests.
  const_cast<GameData&>(data).Pictures([&](const std::string& label, std::string& picture) {
    // Misses are gathered and reported together, so one run names all the files to add.
    if (!PictureExists(contentDir_, picture)) missing.push_back(label + ": " + picture);
  });
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing pictures:" << list;
}

TEST_F(GameDataContentTest, UpgradeLaddersClimbSensibly) {
  // Declared outside the loop over types, so a recommendOrder must be unique across all ladders:
  // rank 3 in both the bath and the toys ladder fails.
  std::set<int> ranks;
  for (UpgradeType type : AllValues<UpgradeType>()) {
    const auto ladder = data.GetUpgradeConfigsByType(type);
    // Fatal, because the lines below index ladder[0] and ladder[1] and take the last entry.
    ASSERT_GE(ladder.size(), 5u) << type;
    EXPECT_EQ(ladder[0]->softCurrency + ladder[0]->hardCurrency, 0) << type << ": level 0 is the starting salon";
    EXPECT_EQ(ladder[0]->recommendOrder, 0) << type;
    for (size_t n = 1; n < ladder.size(); ++n) {
      const UpgradeConfig& prev = *ladder[n - 1];
      const UpgradeConfig& e = *ladder[n];
      // Coin prices must rise strictly: 0, 100, 250 passes and 0, 100, 100 fails. Step 1 is held
      // against a plain 0 instead of the entry before it.
      EXPECT_GT(e.softCurrency, n == 1 ? 0 : prev.softCurrency) << type << " " << n;
      // Gem prices may stay level from step to step, so a ladder can cost no gems at all.
      EXPECT_GE(e.hardCurrency, prev.hardCurrency) << type << " " << n;
      // Build time rises strictly as well, and step 1 again just has to be above 0, whatever time
      // level 0 carries.
      EXPECT_GT(e.time, n == 1 ? 0.0f : prev.time) << type << " " << n;
      EXPECT_GE(e.levelAvailable, prev.levelAvailable) << type << " " << n;
      // With 40 main levels the highest index allowed here is 39, the last main level.
      EXPECT_LT(e.levelAvailable, data.MainLevelsCount()) << type << " " << n << ": opens only after the main levels";
      EXPECT_GT(e.recommendOrder, 0) << type << " " << n;
      // insert() returns false in second when the rank is already in the set, from this ladder or
      // an earlier one.
      EXPECT_TRUE(ranks.insert(e.recommendOrder).second) << type << " " << n << ": rank used twice";
    }
    // Times are in seconds: the first step takes at least a minute and the last at least an hour.
    EXPECT_GE(ladder[1]->time, 60.0f) << type;
    EXPECT_GE(ladder.back()->time, 3600.0f) << type << ": the last step takes hours";
  }
  // Turns a ladder into its plain station counts, so that both ladders fit in one list and go
  // through the same checks.
  auto numbers = [](const auto& ladder) {
    std::vector<int> n;
    for (const auto& e : ladder) n.push_back(e.numberOf);
    return n;
  };
  // Counts such as 1, 1, 2, 2 pass. 1, 2, 1, 2 fails because a later step would take a station
  // away, and a ladder ending at 1 or 3 fails at the back.
  for (const auto& counts : {numbers(data.bathUpgradesConfig), numbers(data.groomingTableUpgradesConfig)}) {
    EXPECT_EQ(counts.front(), 1);
    EXPECT_EQ(counts.back(), 2) << "the second station comes with an upgrade";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  }
  // The bath ladder's length bounds the index for all six ladders, so the other five need at least
  // as many entries. Speed must fall and revenue must rise at each step; two equal neighbours
  // fail.
  for (size_t n = 1; n < data.bathUpgradesConfig.size(); ++n) {
    EXPECT_LT(data.bathUpgradesConfig[n].speed, data.bathUpgradesConfig[n - 1].speed);
    EXPECT_LT(data.groomingTableUpgradesConfig[n].speed, data.groomingTableUpgradesConfig[n - 1].speed);
    EXPECT_LT(data.foodDispenserUpgradesConfig[n].speed, data.foodDispenserUpgradesConfig[n - 1].speed);
    EXPECT_GT(data.toysUpgradesConfig[n].revenue, data.toysUpgradesConfig[n - 1].revenue);
    EXPECT_GT(data.petFoodUpgradesConfig[n].revenue, data.petFoodUpgradesConfig[n - 1].revenue);
    EXPECT_GT(data.groomingStyleUpgradesConfig[n].revenue, data.groomingStyleUpgradesConfig[n - 1].revenue);
  }
}

TEST_F(GameDataContentTest, PricesRewardsAndSettingsCoverEveryKind) {
  // Fatal, since entries 0 and 2 are read below.
  ASSERT_EQ(data.paymentCoefficients.size(), 3u);
  EXPECT_FLOAT_EQ(data.paymentCoefficients[0], 1.0f);
  // Read from the back the list must not fall, so from the front it must not rise: 1.0, 0.75, 0.5
  // passes, and so would two equal neighbours.
  EXPECT_TRUE(std::is_sorted(data.paymentCoefficients.rbegin(), data.paymentCoefficients.rend()));
  EXPECT_GT(data.paymentCoefficients[2], 0.0f);
  for (ServiceType s : AllValues<ServiceType>()) EXPECT_GT(data.GetServicePrice(s), 0) << s;
  for (AnimalType a : AllValues<AnimalType>()) {
    // None stands for a visitor without a pet, so it needs no revenue.
    if (a == AnimalType::None) continue;
    EXPECT_GT(data.GetPetRevenue(a), 0) << a;
  }
  for (BoosterType b : AllValues<BoosterType>()) EXPECT_GE(data.GetUnlockLevelIndexForBooster(b), 0) << b;
  for (PowerUpType p : AllValues<PowerUpType>()) EXPECT_GE(data.GetUnlockLevelIndexForPowerup(p), 0) << p;
  for (NotificationType n : AllValues<NotificationType>()) {
    // value_or("") turns an absent text into an empty one, so both fail in the same way.
    EXPECT_FALSE(data.GetNotificationTitle(n).value_or("").empty()) << n;
    EXPECT_FALSE(data.GetNotificationText(n).value_or("").empty()) << n;
  }
  ASSERT_EQ(data.dailyRewards.size(), 7u);
  for (const auto& r : data.dailyRewards) EXPECT_GT(r.softCurrencyAmount + r.hardCurrencyAmount, 0);
  EXPECT_EQ(data.GetMaxLives(), 5);
  // 1800 seconds for one life, so going from no lives to all five takes 9000 seconds, two and a
  // half hours.
  EXPECT_EQ(data.GetSecondsToRegenerateLife(), 30 * 60);
  EXPECT_GT(data.GetAutoIncomeDurationInSeconds(), 0);
  EXPECT_GT(data.GetGoldAmountAutoIcome(), 0);
  EXPECT_LT(data.minutesAutoIncome, 60);
  EXPECT_GT(data.speedUpCoefficient, 0.0f);
  EXPECT_LE(data.speedUpCoefficient, 1.0f);
  EXPECT_TRUE(data.GetPlayStoreLink().starts_with("https://"));

  std::set<std::string> giftNames;
  for (const auto& g : data.gifts) {
    EXPECT_TRUE(giftNames.insert(g.giftName).second) << g.giftName << " used twice";
    EXPECT_GT(g.GetGiftsCount(), 0) << g.giftName;
  }
  EXPECT_GT(data.oneGiftLevelStep, 0);
  // There must be enough gifts for the main levels: with a step of 5 and 40 levels, 8 gifts reach
  // 40 and pass, while 7 reach 35 and fail. A negative step would turn into a huge size_t and pass
  // here, which is why the step is checked first.
  EXPECT_GE(data.gifts.size() * static_cast<size_t>(data.oneGiftLevelStep), static_cast<size_t>(data.MainLevelsCount()));
}

TEST_F(GameDataContentTest, BundlesAreDistinctPricedAndCarrySomething) {
  std::set<std::string> ids;
  std::set<CurrencyType> currencies;
  for (const auto& b : data.iAPBundles) {
    EXPECT_TRUE(ids.insert(b.shopId).second) << b.shopId << " used twice";
    EXPECT_FALSE(b.bundleName.empty()) << b.shopId;
    EXPECT_GT(b.bundlePrice.price, 0.0f) << b.shopId;
    // Coin and gem prices must be whole numbers: the cast to int drops the fraction, so 120.0
    // compares equal and 120.5 does not. Prices in real money may have one.
    if (b.bundlePrice.currencyType != CurrencyType::RealCurrency) {
      EXPECT_EQ(b.bundlePrice.price, static_cast<float>(static_cast<int>(b.bundlePrice.price))) << b.shopId;
    }
    EXPECT_TRUE(b.coinsAmount > 0 || b.gemsAmount > 0 || b.infiniteLivesTime > 0 || !b.boosters.empty() ||
                !b.powerUps.empty())
        << b.shopId;
    EXPECT_GE(b.bundleDiscount, 0);
    EXPECT_LE(b.bundleDiscount, 100);
    currencies.insert(b.bundlePrice.currencyType);
  }
  // The set holds each currency once, so three entries mean that each kind has at least one
  // bundle.
  EXPECT_EQ(currencies.size(), 3u) << "bundles for coins, gems and money";
  for (const char* pack : {"starter_pack", "winner_pack"}) {
    const IAPBundle* bundle = data.GetIAPBundle(pack);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(bundle, nullptr) << pack;
    EXPECT_EQ(bundle->bundlePrice.currencyType, CurrencyType::RealCurrency) << pack;
  }
}

TEST_F(GameDataContentTest, LevelsAreWellFormedAndTheirGoalsReachable) {
  ASSERT_GE(data.MainLevelsCount(), 40);
  ASSERT_GE(data.loopedLevelsSet.levelsOrder.size(), 10u);
  // A strict comparison, so visitors who appear at the same moment still count as sorted.
  auto byTime = [](const auto& a, const auto& b) { return a.appearTime < b.appearTime; };
  for (const auto& [index, level] : AllLevels()) {
    const std::string where = "level index " + std::to_string(index);
    EXPECT_GE(level->timeLimit, 90.0f) << where;
    EXPECT_LE(level->timeLimit, 240.0f) << where;
    EXPECT_LE(level->sectionsOccupiedFromStart, 3) << where;
    // Fatal: the goal checks further down measure against what these visitors order.
    ASSERT_FALSE(level->visitors.empty()) << where;
    EXPECT_TRUE(std::is_sorted(level->visitors.begin(), level->visitors.end(), byTime)) << where;
    EXPECT_TRUE(std::is_sorted(level->secondChanceVisitors.begin(), level->secondChanceVisitors.end(), byTime)) << where;
    for (const auto& v : level->secondChanceVisitors) EXPECT_EQ(v.patienceDurations->size(), 3u) << where;
    // Things handed over in the level: each item counts one and each pet counts one, so a visitor
    // with a pet and two toys adds 3. It is the yardstick for the likes goal.
    int carriables = 0;
    int maxCoins = 0;  // everything paid at full patience, starting upgrade levels
    for (const auto& v : level->visitors) {
      // Fatal, because the loop below reads exactly three durations.
      ASSERT_EQ(v.patienceDurations->size(), 3u) << where;
      for (int p = 0; p < 3; ++p)
        EXPECT_GE((*v.patienceDurations)[p], VisitorEntity::DEFAULT_PATIENCE_DURATIONS[p]) << where;
      // With a limit of 90 seconds the last visitor must appear before second 60.
      EXPECT_LT(v.appearTime, level->timeLimit - 30.0f) << where << ": time left to serve the last visitor";
      EXPECT_TRUE(IsDefined(v.visitorType) && IsDefined(v.animal)) << where;
      // Works in both directions: a pet without a service fails, and so does a service without a
      // pet.
      EXPECT_EQ(v.animal == AnimalType::None, v.services->empty()) << where << ": a pet comes for a service";
      EXPECT_TRUE(v.animal != AnimalType::None || !v.items->empty()) << where << ": an empty order";
      for (ServiceType s : *v.services) {
        EXPECT_TRUE(IsDefined(s)) << where;
        maxCoins += data.GetServicePrice(s);
      }
      for (ItemType i : *v.items) {
        EXPECT_TRUE(IsDefined(i)) << where;
        maxCoins += data.GetItemPrice(i);
      }
      if (v.animal != AnimalType::None) maxCoins += data.GetPetRevenue(v.animal);
      carriables += static_cast<int>(v.items->size()) + (v.animal != AnimalType::None ? 1 : 0);
    }
    const int target = level->mainGoal.targetValue;
    EXPECT_GT(target, 0) << where;
    switch (level->mainGoal.eventType) {
      case LevelEventType::SERVE_CLIENTS: EXPECT_LE(target, static_cast<int>(level->visitors.size())) << where; break;
      // A coin goal may ask for at most 70 percent of the possible income. Multiplying before
      // dividing rounds down once: 25 coins give 175 / 10 = 17, whereas 25 / 10 * 7 would give 14.
      case LevelEventType::EARN_COINS: EXPECT_LE(target, maxCoins * 7 / 10) << where; break;
      case LevelEventType::GET_LIKES:
        EXPECT_GE(index, 5) << where << ": likes are given from level index 5";
        // The same 70 percent rule on things handed over: 9 of them allow a goal of at most 6.
        EXPECT_LE(target, carriables * 7 / 10) << where;
        break;
      case LevelEventType::GET_SMILES:
        EXPECT_GE(index, 19) << where << ": smiles are given from level index 19";
        // At most half of the visitors, rounded down: 5 visitors allow 2 smiles.
        EXPECT_LE(target, static_cast<int>(level->visitors.size()) / 2) << where;
        break;
      // Any other event is refused as a main goal, since there is no bound here to judge its
      // target by.
      default: ADD_FAILURE() << where << ": main goal " << level->mainGoal.eventType;
    }
    for (const auto& limit : level->additionalGoals) {
      EXPECT_TRUE(limit.eventType == LevelEventType::LOSE_CLIENT || limit.eventType == LevelEventType::ANNOYED_CLIENT ||
                  limit.eventType == LevelEventType::DROP_ITEMS)
          << where;
      EXPECT_GE(limit.targetValue, 2) << where;
    }
  }
}

TEST_F(GameDataContentTest, OrdersUseOnlyStationsThePlayerAlreadyHas) {
  // The first level index at which each service and item can be served.
  auto firstTableWithTwo = std::find_if(data.groomingTableUpgradesConfig.begin(), data.groomingTableUpgradesConfig.end(),
                                        [](const auto& e) { return e.numberOf > 1; });
  // Fatal, because the iterator is dereferenced below and end() must not be.
  ASSERT_NE(firstTableWithTwo, data.groomingTableUpgradesConfig.end());
  const int toys = data.toysUpgradesConfig[0].levelAvailable;
  // Food needs both the dispenser and the pet food, so the later of the two decides: levels 3 and
  // 5 give 5.
  const int food = std::max(data.foodDispenserUpgradesConfig[0].levelAvailable, data.petFoodUpgradesConfig[0].levelAvailable);
  // Orders are looked up with at(), which throws on a kind that has no entry, so a new service or
  // item must be added to these maps.
  const std::map<ServiceType, int> serviceFrom = {{ServiceType::BATH, data.bathUpgradesConfig[0].levelAvailable},
                                                  {ServiceType::GROOMING1, data.groomingTableUpgradesConfig[0].levelAvailable},
                                                  // the second table: bought at the earliest one level after it opens
                                                  {ServiceType::GROOMING2, firstTableWithTwo->levelAvailable + 1}};
  const std::map<ItemType, int> itemFrom = {
      {ItemType::ITEM_1, toys}, {ItemType::ITEM_2, toys}, {ItemType::ITEM_3, toys}, {ItemType::FOOD, food}};
  // Carried over from level to level. AllLevels() gives the levels in playing order, so this holds
  // whatever was ordered earlier.
  std::set<int> kindsSoFar;
  for (const auto& [index, level] : AllLevels()) {
    std::set<int> kinds;  // services as 0..2, items as 10..13
    for (const auto& v : level->visitors) {
      for (ServiceType s : *v.services) {
        EXPECT_GE(index, serviceFrom.at(s)) << "level index " << index << " orders " << s;
        kinds.insert(static_cast<int>(s));
      }
      for (ItemType i : *v.items) {
        EXPECT_GE(index, itemFrom.at(i)) << "level index " << index << " orders " << i;
        // The offset keeps items apart from services in the same set: item 0 becomes 10, while
        // service 0 stays 0.
        kinds.insert(10 + static_cast<int>(i));
      }
    }
    int fresh = 0;
    // Counts just the kinds that no earlier level had: after {0, 10}, a level with {0, 10, 11}
    // brings one new kind. The set starts empty, so level 0 may order a single kind.
    for (int k : kinds) fresh += kindsSoFar.insert(k).second ? 1 : 0;
    EXPECT_LE(fresh, 1) << "level index " << index << " introduces " << fresh << " new orders at once";
  }
  const LevelData& first = data.mainLevelsSet.levelsOrder.front();
  EXPECT_LE(first.visitors.size(), 2u);
}

}  // namespace
}  // namespace pawlish
