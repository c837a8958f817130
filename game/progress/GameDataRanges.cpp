/*
 * Checks a whole configuration record against fixed ranges and puts back fields that a new
 * document spoiled. CheckAll walks the record with a Checker, which collects one problem per bad
 * value, each filed under the top-level key set last. KeepGameDataInRange runs that walk on both
 * the candidate and the fallback, drops the problems they share, and copies the remaining fields
 * back whole from the fallback. The keys given to Checker::Field therefore have to match the names
 * that GameData::Fields reports, or a problem would be logged without its field being restored.
 */
#include "game/progress/GameDataRanges.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/services/UrlOpener.h"
#include "game/core/EnumTable.h"
#include "game/progress/GameDataOverride.h"

namespace pawlish {
namespace {

using L = GameDataLimits;

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", and the upgrade time
// limit of 2592000 seconds gives "2.592e+06".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Collects problems instead of stopping at the first, so one walk reports every bad value. Call
// Field before the checks of each top-level key, since Add files a problem under whichever key was
// set last.
class Checker {
 public:
  std::vector<GameDataRangeProblem> problems;

  // The top-level key the next problems belong to.
  void Field(const char* key) { top_ = key; }

  // Both bounds are inclusive. The long long parameters take the int fields and limits without
  // narrowing.
  void Int(const std::string& path, long long value, long long lo, long long hi) {
    if (value < lo || value > hi)
      Add(path, std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  // lo < value <= hi: a duration or factor of zero would break its rule.
  void Positive(const std::string& path, float value, float hi) {
    // Written as a negated "in range" test so that NaN, which fails every comparison, is reported
    // too; "value <= 0 || value > hi" would let it through.
    if (!(value > 0.0f && value <= hi)) Add(path, Number(value) + " is outside (0, " + Number(hi) + "]");
  }
  // Inclusive at both ends, and negated for the same reason as in Positive: NaN must count as
  // outside.
  void Float(const std::string& path, float value, float lo, float hi) {
    if (!(value >= lo && value <= hi)) Add(path, Number(value) + " is outside " + Number(lo) + " to " + Number(hi));
  }
  template <NamedEnum E>
  void Enum(const std::string& path, E value) {
    // An enum variable can hold a number that no enumerator has, so the value is looked up in the
    // enum's table; reaching the end of the loop means it is not listed.
    for (const auto& e : EnumEntries<E>())
      if (e.value == value) return;
    Add(path, std::string(ToString(value)) + " is not a known value");
  }
  // The length is counted in bytes, so a character that takes several bytes in UTF-8 counts more
  // than once. A minLength of 1 makes the text mandatory; the default of 0 lets it be empty.
  void Text(const std::string& path, const std::string& text, size_t minLength = 0) {
    if (text.size() < minLength || text.size() > L::MAX_TEXT)
      Add(path, "a text of " + std::to_string(text.size()) + " characters is outside " + std::to_string(minLength) +
                    " to " + std::to_string(L::MAX_TEXT));
  }
  // False (and a problem) when the list's length is out of range: its entries are not looked at.
  template <class List>
  bool Size(const std::string& path, const List& list, size_t lo, size_t hi) {
    // Both bounds are inclusive, so a `lo` of 1 is how callers demand a list that is not empty.
    if (list.size() >= lo && list.size() <= hi) return true;
    Add(path, "a list of " + std::to_string(list.size()) + " entries is outside " + std::to_string(lo) + " to " +
                  std::to_string(hi));
    return false;
  }
  // Each entry through `check` with its path.
  template <class List, class F>
  void Each(const std::string& path, const List& list, size_t lo, size_t hi, F check) {
    // A list of the wrong length yields a single problem and its entries are skipped, which bounds
    // both the work and the number of log lines.
    if (!Size(path, list, lo, hi)) return;
    // The index goes into the path, so the third gift is reported as "gifts[2]" and `check`
    // appends the member name to that.
    for (size_t i = 0; i < list.size(); ++i) check(path + "[" + std::to_string(i) + "]", list[i]);
  }
  // With Field("gifts") set, a bad amount in the third gift gets field "gifts" and a text starting
  // "gifts[2].goldAmount: ". The field decides what is restored, the text what is logged and
  // compared.
  void Add(const std::string& path, const std::string& why) { problems.push_back({top_, path + ": " + why}); }

 private:
  std::string top_;
};

// A limit (additional goal) of 0 would end the level before anything happens.
void CheckGoal(Checker& c, const std::string& p, const LevelGoalData& g, int lowest) {
  c.Enum(p + ".eventType", g.eventType);
  // The upper bound is 10,000, ten times the usual count. `lowest` is 0 for a main goal and 1 for
  // an additional one.
  c.Int(p + ".targetValue", g.targetValue, lowest, L::MAX_COUNT * 10);
}

void CheckVisitor(Checker& c, const std::string& p, const VisitorEntity& v) {
  c.Enum(p + ".visitorType", v.visitorType);
  c.Float(p + ".appearTime", v.appearTime, 0.0f, L::MAX_LEVEL_SECONDS);
  c.Enum(p + ".animal", v.animal);
  // Stand in for lists the visitor does not have, so that a missing list goes through the same
  // length check as an empty one.
  static const std::vector<ServiceType> NO_SERVICES;
  static const std::vector<ItemType> NO_ITEMS;
  static const std::vector<float> NO_PATIENCE;
  c.Each(p + ".services", v.services ? *v.services : NO_SERVICES, 0, L::MAX_TINY_LIST,
         [&](const std::string& q, ServiceType s) { c.Enum(q, s); });
  c.Each(p + ".items", v.items ? *v.items : NO_ITEMS, 0, L::MAX_TINY_LIST,
         [&](const std::string& q, ItemType i) { c.Enum(q, i); });
  // Unlike services and items, patience needs at least one entry: a visitor without the list is
  // reported as having 0 entries, outside 1 to 16. Each duration must also be above zero.
  c.Each(p + ".patienceDurations", v.patienceDurations ? *v.patienceDurations : NO_PATIENCE, 1, L::MAX_TINY_LIST,
         [&](const std::string& q, float d) { c.Positive(q, d, L::MAX_LEVEL_SECONDS); });
}

void CheckLevel(Checker& c, const std::string& p, const LevelData& level) {
  CheckGoal(c, p + ".mainGoal", level.mainGoal, 0);
  // The lowest target is 1 here, against 0 for the main goal above.
  c.Each(p + ".additionalGoals", level.additionalGoals, 0, L::MAX_TINY_LIST,
         [&](const std::string& q, const LevelGoalData& g) { CheckGoal(c, q, g, 1); });
  // Level clocks must be above zero and may run for 3600 seconds at most; the second chance time
  // follows the same rule.
  c.Positive(p + ".timeLimit", level.timeLimit, L::MAX_LEVEL_SECONDS);
  c.Int(p + ".sectionsOccupiedFromStart", level.sectionsOccupiedFromStart, 0, static_cast<long long>(L::MAX_TINY_LIST));
  c.Each(p + ".visitors", level.visitors, 0, L::MAX_LIST,
         [&](const std::string& q, const VisitorEntity& v) { CheckVisitor(c, q, v); });
  c.Positive(p + ".secondChanceTime", level.secondChanceTime, L::MAX_LEVEL_SECONDS);
  // Second chance visitors obey the same rules as the regular ones, but this list has its own
  // limit of 1,000 entries.
  c.Each(p + ".secondChanceVisitors", level.secondChanceVisitors, 0, L::MAX_LIST,
         [&](const std::string& q, const VisitorEntity& v) { CheckVisitor(c, q, v); });
}

void CheckLevelSet(Checker& c, const std::string& p, const LevelsSetData& set) {
  // A set without levels is refused, for the main and the looped set alike. One bad value deep
  // inside a level is still filed under the set's key, so the whole set goes back.
  c.Each(p + ".levelsOrder", set.levelsOrder, 1, L::MAX_LIST,
         [&](const std::string& q, const LevelData& level) { CheckLevel(c, q, level); });
}

void CheckBoosterPacks(Checker& c, const std::string& p, const std::vector<BoosterPack>& packs) {
  c.Each(p, packs, 0, L::MAX_TINY_LIST, [&](const std::string& q, const BoosterPack& b) {
    c.Enum(q + ".boosterType", b.boosterType);
    // An amount of 0 is valid; Gift::GetGiftsCount simply leaves such a pack out of its count.
    c.Int(q + ".amount", b.amount, 0, L::MAX_COUNT);
  });
}

void CheckPowerUpPacks(Checker& c, const std::string& p, const std::vector<PowerUpPack>& packs) {
  c.Each(p, packs, 0, L::MAX_TINY_LIST, [&](const std::string& q, const PowerUpPack& b) {
    c.Enum(q + ".powerUpType", b.powerUpType);
    c.Int(q + ".amount", b.amount, 0, L::MAX_COUNT);
  });
}

// Covers the members that every upgrade ladder shares; CheckLadder adds those of the particular
// ladder.
void CheckUpgradeBase(Checker& c, const std::string& p, const UpgradeConfig& e) {
  c.Text(p + ".sprite", e.sprite);
  c.Int(p + ".levelAvailable", e.levelAvailable, 0, L::MAX_LEVEL);
  c.Int(p + ".softCurrency", e.softCurrency, 0, L::MAX_PRICE);
  c.Int(p + ".hardCurrency", e.hardCurrency, 0, L::MAX_PRICE);
  // Zero is allowed here, unlike for durations checked with Positive. The upper limit is 30 days
  // in seconds.
  c.Float(p + ".time", e.time, 0.0f, L::MAX_UPGRADE_SECONDS);
  // The one upgrade value that may be negative: the order runs from -100,000 to 100,000.
  c.Int(p + ".recommendOrder", e.recommendOrder, -L::MAX_LEVEL, L::MAX_LEVEL);
}

// The salon has room for two baths and two grooming tables.
constexpr int MAX_STATIONS = 2;

// Works for any list whose entries derive from UpgradeConfig. Each entry gets the shared checks
// first and then `extra`, which receives the same path and the entry in its own type. A ladder
// needs 1 to 100 entries.
template <class Ladder, class F>
void CheckLadder(Checker& c, const char* key, const Ladder& ladder, F extra) {
  c.Each(key, ladder, 1, L::MAX_SHORT_LIST, [&](const std::string& q, const auto& e) {
    CheckUpgradeBase(c, q, e);
    extra(q, e);
  });
}

// Each group sets its key with Field and then checks the value under a path that begins with the
// same key. A new field needs both steps; without its own Field call its problems would be blamed
// on the field before it, and that one would be restored instead.
void CheckAll(Checker& c, const GameData& d) {
  c.Field("version");
  // Uses the parser that the remote override compares versions with, so a version accepted here
  // can also be compared later.
  if (!GameDataVersion::Parse(d.version)) c.Add("version", "\"" + d.version + "\" is not major.minor");
  c.Field("mainLevelsSet");
  CheckLevelSet(c, "mainLevelsSet", d.mainLevelsSet);
  c.Field("loopedLevelsSet");
  CheckLevelSet(c, "loopedLevelsSet", d.loopedLevelsSet);

  c.Field("servicePrices");
  c.Each("servicePrices", d.servicePrices, 0, L::MAX_TINY_LIST, [&](const std::string& q, const ServicePriceEntity& e) {
    c.Enum(q + ".serviceType", e.serviceType);
    c.Int(q + ".price", e.price, 0, L::MAX_PRICE);
  });
  c.Field("paymentCoefficients");
  // At least one coefficient is required, each from 0 to 10.
  c.Each("paymentCoefficients", d.paymentCoefficients, 1, L::MAX_TINY_LIST,
         [&](const std::string& q, float k) { c.Float(q, k, 0.0f, L::MAX_PAYMENT_COEFFICIENT); });

  c.Field("oneGiftLevelStep");
  c.Int("oneGiftLevelStep", d.oneGiftLevelStep, 1, L::MAX_LEVEL);
  c.Field("gifts");
  {
    // Lives outside the lambda so that it spans the whole list of gifts and not just one entry.
    std::set<std::string> names;
    c.Each("gifts", d.gifts, 0, L::MAX_LIST, [&](const std::string& q, const Gift& g) {
      // The save record remembers gifts by name: a repeated name would never be given.
      c.Text(q + ".giftName", g.giftName, 1);
      // insert reports false when the name is already in the set, so the first gift with a name
      // passes and each later one is reported. Since the problem belongs to "gifts", the whole
      // list goes back, not just the repeated entry.
      if (!names.insert(g.giftName).second) c.Add(q + ".giftName", "\"" + g.giftName + "\" is used twice");
      c.Int(q + ".goldAmount", g.goldAmount, 0, L::MAX_PRICE);
      c.Int(q + ".gemsAmount", g.gemsAmount, 0, L::MAX_PRICE);
      CheckBoosterPacks(c, q + ".boosters", g.boosters);
      CheckPowerUpPacks(c, q + ".powerUpPacks", g.powerUpPacks);
    });
  }

  c.Field("upgradeSpeedUpMinimalPrice");
  c.Int("upgradeSpeedUpMinimalPrice", d.upgradeSpeedUpMinimalPrice, 0, L::MAX_PRICE);
  c.Field("upgradeSpeedUpUnitPrice");
  c.Int("upgradeSpeedUpUnitPrice", d.upgradeSpeedUpUnitPrice, 0, L::MAX_PRICE);
  c.Field("upgradeSpeedUpUnitMinutes");
  // The unit must be at least one minute, while the two prices above and the threshold below may
  // be 0.
  c.Int("upgradeSpeedUpUnitMinutes", d.upgradeSpeedUpUnitMinutes, 1, L::MAX_MINUTES);
  c.Field("upgradeAdSpeedUpInstantTresholdMinutes");
  c.Int("upgradeAdSpeedUpInstantTresholdMinutes", d.upgradeAdSpeedUpInstantTresholdMinutes, 0, L::MAX_MINUTES);

  // Generic lambdas, because the ladders have unrelated entry types that merely share these member
  // names. They are passed to CheckLadder directly or combined inside another lambda.
  const auto stations = [&](const std::string& q, const auto& e) {
    c.Positive(q + ".speed", e.speed, L::MAX_SERVICE_SECONDS);
    c.Int(q + ".numberOf", e.numberOf, 1, MAX_STATIONS);
  };
  const auto revenue = [&](const std::string& q, const auto& e) { c.Int(q + ".revenue", e.revenue, 0, L::MAX_PRICE); };
  c.Field("bathDescription");
  c.Text("bathDescription", d.bathDescription);
  c.Field("bathUpgradesConfig");
  CheckLadder(c, "bathUpgradesConfig", d.bathUpgradesConfig, [&](const std::string& q, const BathUpgradesConfig& e) {
    revenue(q, e);
    stations(q, e);
  });
  c.Field("groomingTableDescription");
  c.Text("groomingTableDescription", d.groomingTableDescription);
  c.Field("groomingTableUpgradesConfig");
  CheckLadder(c, "groomingTableUpgradesConfig", d.groomingTableUpgradesConfig, stations);
  c.Field("groomingStyleDescription");
  c.Text("groomingStyleDescription", d.groomingStyleDescription);
  c.Field("groomingStyleUpgradesConfig");
  CheckLadder(c, "groomingStyleUpgradesConfig", d.groomingStyleUpgradesConfig, revenue);
  c.Field("foodDispenserDescription");
  c.Text("foodDispenserDescription", d.foodDispenserDescription);
  c.Field("foodDispenserUpgradesConfig");
  CheckLadder(c, "foodDispenserUpgradesConfig", d.foodDispenserUpgradesConfig,
              [&](const std::string& q, const FoodDispenserUpgradesConfig& e) {
                c.Positive(q + ".speed", e.speed, L::MAX_SERVICE_SECONDS);
                // A dispenser's numberOf may go up to 1,000; the limit of two stations applies to
                // baths and grooming tables only.
                c.Int(q + ".numberOf", e.numberOf, 1, L::MAX_COUNT);
              });
  c.Field("petFoodDescription");
  c.Text("petFoodDescription", d.petFoodDescription);
  c.Field("petFoodUpgradesConfig");
  CheckLadder(c, "petFoodUpgradesConfig", d.petFoodUpgradesConfig, [&](const std::string& q, const PetFoodUpgradesConfig& e) {
    c.Text(q + ".petFoodSprite", e.petFoodSprite);
    revenue(q, e);
  });
  c.Field("toysDescription");
  c.Text("toysDescription", d.toysDescription);
  c.Field("toysUpgradesConfig");
  CheckLadder(c, "toysUpgradesConfig", d.toysUpgradesConfig, [&](const std::string& q, const ToysUpgradesConfig& e) {
    c.Text(q + ".item1Sprite", e.item1Sprite);
    c.Text(q + ".item2Sprite", e.item2Sprite);
    c.Text(q + ".item3Sprite", e.item3Sprite);
    revenue(q, e);
  });

  c.Field("dailyRewards");
  c.Each("dailyRewards", d.dailyRewards, 1, L::MAX_SHORT_LIST, [&](const std::string& q, const DailyReward& r) {
    c.Int(q + ".softCurrencyAmount", r.softCurrencyAmount, 0, L::MAX_PRICE);
    c.Int(q + ".hardCurrencyAmount", r.hardCurrencyAmount, 0, L::MAX_PRICE);
  });

  c.Field("rewardAdAvailableLevel");
  c.Int("rewardAdAvailableLevel", d.rewardAdAvailableLevel, 0, L::MAX_LEVEL);
  c.Field("rewardAdGems");
  c.Int("rewardAdGems", d.rewardAdGems, 0, L::MAX_PRICE);
  c.Field("rewardAdHoursInterval");
  c.Int("rewardAdHoursInterval", d.rewardAdHoursInterval, 1, L::MAX_HOURS);

  // An interval of zero would pay the income on every tap; both parts carry the blame, so both
  // go back together.
  const bool noInterval = d.hoursAutoIncome == 0 && d.minutesAutoIncome == 0;
  c.Field("hoursAutoIncome");
  c.Int("hoursAutoIncome", d.hoursAutoIncome, 0, L::MAX_HOURS);
  // A candidate of 0 h 0 min is reported under both keys. If the fallback holds 2 h 0 min,
  // KeepGameDataInRange gives back 2 and 0 together; 0 h 30 min passes.
  if (noInterval) c.Add("hoursAutoIncome", "0 hours and 0 minutes make no interval");
  c.Field("minutesAutoIncome");
  // Stops at 59, so whole hours have to go into hoursAutoIncome.
  c.Int("minutesAutoIncome", d.minutesAutoIncome, 0, 59);
  if (noInterval) c.Add("minutesAutoIncome", "0 hours and 0 minutes make no interval");
  c.Field("goldAmountAutoIcome");
  c.Int("goldAmountAutoIcome", d.goldAmountAutoIcome, 0, L::MAX_PRICE);

  c.Field("maxLives");
  // Lives and the minutes to regain one start at 1, while the gem costs below may be 0.
  c.Int("maxLives", d.maxLives, 1, L::MAX_COUNT);
  c.Field("minutesToRegenerateOneLife");
  c.Int("minutesToRegenerateOneLife", d.minutesToRegenerateOneLife, 1, L::MAX_MINUTES);
  c.Field("gemsToRegenerateAllLives");
  c.Int("gemsToRegenerateAllLives", d.gemsToRegenerateAllLives, 0, L::MAX_PRICE);
  c.Field("continueGemCost");
  c.Int("continueGemCost", d.continueGemCost, 0, L::MAX_PRICE);
  c.Field("gemsAmountAddedByRewardedVideo");
  c.Int("gemsAmountAddedByRewardedVideo", d.gemsAmountAddedByRewardedVideo, 0, L::MAX_PRICE);

  c.Field("iAPBundles");
  c.Each("iAPBundles", d.iAPBundles, 0, L::MAX_SHORT_LIST, [&](const std::string& q, const IAPBundle& b) {
    // A bundle is keyed by its shopId, so that may not be empty; the display name may.
    c.Text(q + ".shopId", b.shopId, 1);
    c.Text(q + ".bundleName", b.bundleName);
    c.Int(q + ".coinsAmount", b.coinsAmount, 0, L::MAX_PRICE);
    c.Int(q + ".gemsAmount", b.gemsAmount, 0, L::MAX_PRICE);
    c.Int(q + ".infiniteLivesTime", b.infiniteLivesTime, 0, L::MAX_HOURS);
    CheckBoosterPacks(c, q + ".boosters", b.boosters);
    CheckPowerUpPacks(c, q + ".powerUps", b.powerUps);
    c.Enum(q + ".bundlePrice.currencyType", b.bundlePrice.currencyType);
    c.Float(q + ".bundlePrice.price", b.bundlePrice.price, 0.0f, static_cast<float>(L::MAX_PRICE));
    c.Int(q + ".bundleDiscount", b.bundleDiscount, 0, 100);
    // The lower bound is -1 because that value marks unlimited availability.
    c.Int(q + ".availabilityAmount", b.availabilityAmount, -1, L::MAX_PRICE);
    c.Enum(q + ".availabilityTiming.availabilityType", b.availabilityTiming.availabilityType);
    c.Int(q + ".availabilityTiming.level", b.availabilityTiming.level, 0, L::MAX_LEVEL);
    c.Int(q + ".availabilityTiming.hours", b.availabilityTiming.hours, 0, L::MAX_HOURS);
  });

  c.Field("starterPackAppearLevel");
  c.Int("starterPackAppearLevel", d.starterPackAppearLevel, 0, L::MAX_LEVEL);
  c.Field("starterPackAvailabilityDuration");
  c.Int("starterPackAvailabilityDuration", d.starterPackAvailabilityDuration, 1, L::MAX_HOURS);
  c.Field("starterPackLastChanceAvailabilityDuration");
  c.Int("starterPackLastChanceAvailabilityDuration", d.starterPackLastChanceAvailabilityDuration, 1, L::MAX_HOURS);
  c.Field("starterPackLoginShowPeriodicity");
  c.Int("starterPackLoginShowPeriodicity", d.starterPackLoginShowPeriodicity, 1, L::MAX_COUNT);
  c.Field("winnerPackAppearLevel");
  c.Int("winnerPackAppearLevel", d.winnerPackAppearLevel, 0, L::MAX_LEVEL);
  c.Field("winnerPackConsequentAppearOffset");
  c.Int("winnerPackConsequentAppearOffset", d.winnerPackConsequentAppearOffset, 1, L::MAX_LEVEL);

  c.Field("boosterInfos");
  c.Each("boosterInfos", d.boosterInfos, 0, L::MAX_TINY_LIST, [&](const std::string& q, const BoosterInfo& b) {
    c.Enum(q + ".boosterType", b.boosterType);
    // The record's own default for levelToUnlock is 0, so an entry that never sets it is reported.
    // The same holds for powerUpInfos.
    c.Int(q + ".levelToUnlock", b.levelToUnlock, 1, L::MAX_LEVEL);
    c.Int(q + ".gemsPrice", b.gemsPrice, 0, L::MAX_PRICE);
    c.Int(q + ".purchaseCount", b.purchaseCount, 1, L::MAX_COUNT);
  });
  c.Field("powerUpInfos");
  c.Each("powerUpInfos", d.powerUpInfos, 0, L::MAX_TINY_LIST, [&](const std::string& q, const PowerUpInfo& p) {
    c.Enum(q + ".powerUpType", p.powerUpType);
    c.Int(q + ".levelToUnlock", p.levelToUnlock, 1, L::MAX_LEVEL);
    c.Int(q + ".gemsPrice", p.gemsPrice, 0, L::MAX_PRICE);
    c.Int(q + ".purchaseCount", p.purchaseCount, 1, L::MAX_COUNT);
  });
  c.Field("notificationTexts");
  c.Each("notificationTexts", d.notificationTexts, 0, L::MAX_TINY_LIST,
         [&](const std::string& q, const NotificationData& n) {
           c.Enum(q + ".notificationType", n.notificationType);
           c.Text(q + ".notificationTitle", n.notificationTitle);
           c.Text(q + ".notificationText", n.notificationText);
         });

  c.Field("petsRevenue");
  c.Each("petsRevenue", d.petsRevenue, 0, L::MAX_TINY_LIST, [&](const std::string& q, const PetRevenue& r) {
    c.Enum(q + ".animalType", r.animalType);
    c.Int(q + ".revenue", r.revenue, 0, L::MAX_PRICE);
  });
  c.Field("revenuePerLike");
  c.Int("revenuePerLike", d.revenuePerLike, 0, L::MAX_PRICE);
  c.Field("revenuePerSmile");
  c.Int("revenuePerSmile", d.revenuePerSmile, 0, L::MAX_PRICE);
  c.Field("revenuePerAdditionalLevelGoal");
  c.Int("revenuePerAdditionalLevelGoal", d.revenuePerAdditionalLevelGoal, 0, L::MAX_PRICE);
  c.Field("speedUpCoefficient");
  // Must lie above 0 and not exceed 1, as must the tutorial coefficient at the end.
  c.Positive("speedUpCoefficient", d.speedUpCoefficient, 1.0f);
  c.Field("minimalServiceDuration");
  c.Positive("minimalServiceDuration", d.minimalServiceDuration, L::MAX_SERVICE_SECONDS);
  c.Field("playStoreLink");
  c.Text("playStoreLink", d.playStoreLink);
  // An empty link is valid and skips this test; a link that is present must be one UrlOpener
  // accepts.
  if (!d.playStoreLink.empty() && !UrlOpener::IsOpenable(d.playStoreLink))
    c.Add("playStoreLink", "\"" + d.playStoreLink + "\" is not an address the game opens");
  c.Field("tutorialServiceSpeedUpCoefficient");
  c.Positive("tutorialServiceSpeedUpCoefficient", d.tutorialServiceSpeedUpCoefficient, 1.0f);
}

}  // namespace

std::vector<GameDataRangeProblem> GameDataRangeProblems(const GameData& data) {
  Checker checker;
  CheckAll(checker, data);
  // The move is needed to avoid a copy: a member of a local object is not moved implicitly on
  // return.
  return std::move(checker.problems);
}

std::vector<std::string> KeepGameDataInRange(GameData& candidate, const GameData& fallback) {
  std::vector<std::string> lines;
  const auto problems = GameDataRangeProblems(candidate);
  // The usual case ends here, without checking the fallback or walking the fields.
  if (problems.empty()) return lines;
  // A problem the previous record has as well came with it, not with the document.
  std::set<std::string> inherited;
  // Compared by full text, which holds path and value: a price of -5 in both records is inherited,
  // but -5 turned into -7 is a new problem.
  for (const auto& p : GameDataRangeProblems(fallback)) inherited.insert(p.text);
  std::set<std::string> rejected;
  for (const auto& p : problems) {
    if (inherited.count(p.text)) continue;
    // A set, because one field can have several problems but is restored once; each problem still
    // gets its own log line. Restoring takes the field whole, so an inherited problem in it
    // returns with the fallback's value.
    rejected.insert(p.field);
    lines.push_back("gameData." + p.text + "; kept the previous " + p.field);
  }
  // The two records walked side by side: same type, so the same fields in the same order.
  std::vector<const void*> previous;
  auto collect = [&](const char*, const auto& field) { previous.push_back(&field); };
  // Fields is not a const method, hence the cast; `collect` only takes addresses and writes
  // nothing. The pointers lead into `fallback`, so it must stay unchanged until the second walk is
  // over.
  const_cast<GameData&>(fallback).Fields(collect);
  size_t i = 0;
  auto restore = [&](const char* name, auto& field) {
    using F = std::decay_t<decltype(field)>;
    // The index has to advance for every field, restored or not, or the following pointers would
    // be read as the wrong type. The cast back from void is valid only because both walks visit
    // the same fields in the same order.
    const auto* old = static_cast<const F*>(previous[i++]);
    // Copies rather than moves, since the fallback is const and stays usable. With nothing but
    // inherited problems the set is empty and the candidate is left as it is.
    if (rejected.count(name)) field = *old;
  };
  candidate.Fields(restore);
  return lines;
}

}  // namespace pawlish
