#pragma once
// The valid range of every value of the configuration record.  A document (remote or imported)
// may only bring values inside them; the authored record is held to the same ranges by a test.
// Pure functions of their arguments: they may run on any thread.
#include <string>
#include <vector>

#include "game/progress/GameData.h"

namespace pawlish {

struct GameDataRangeProblem {
  std::string field;  // the top-level key that holds the value ("boosterInfos")
  std::string text;   // where and why ("boosterInfos[0].gemsPrice: -1000 is outside 0 to 1000000")
};

// Upper bounds shared by many fields.
struct GameDataLimits {
  static constexpr int MAX_PRICE = 1'000'000;      // any coin or gem price, reward or revenue
  static constexpr int MAX_COUNT = 1'000;          // boosters, power-ups or lives in one grant
  static constexpr int MAX_LEVEL = 100'000;        // level numbers and level steps
  static constexpr int MAX_HOURS = 24 * 365;       // offer, interval and infinite-lives hours
  static constexpr int MAX_MINUTES = 7 * 24 * 60;  // minute settings
  static constexpr float MAX_UPGRADE_SECONDS = 30.0f * 24 * 3600;
  static constexpr float MAX_LEVEL_SECONDS = 3600.0f;  // level clocks, appear times, patience
  static constexpr float MAX_SERVICE_SECONDS = 600.0f;
  static constexpr float MAX_PAYMENT_COEFFICIENT = 10.0f;
  static constexpr size_t MAX_TEXT = 2'000;
  static constexpr size_t MAX_LIST = 1'000;  // levels, gifts, visitors of a level
  static constexpr size_t MAX_SHORT_LIST = 100;  // ladders, bundles, daily rewards
  static constexpr size_t MAX_TINY_LIST = 16;    // per-kind tables, contents of one grant
};

// Every value of `data` outside its range, in field order.
std::vector<GameDataRangeProblem> GameDataRangeProblems(const GameData& data);

// Gives each top-level field of `candidate` that holds a value outside its range the value of
// `fallback` (the record before the document was applied): lists and nested records go back
// whole.  A problem `fallback` has too is left alone.  Returns one line per rejected value, for
// the log.
std::vector<std::string> KeepGameDataInRange(GameData& candidate, const GameData& fallback);

}  // namespace pawlish
