#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "apps/driver/Autoplayer.h"
#include "engine/core/DateTime.h"
#include "engine/io/JsonRecord.h"

namespace pawlish {

class HeadlessGame;
class UpgradeConfig;

// A player who plays the campaign from a fresh save through the screens: boots the app, takes
// what the popups offer, buys the recommended upgrade whenever it can pay for it, plays each
// level with the autoplayer and retries a lost one while lives last.  Days are made of a few
// sittings; between them the wall clock jumps as it does for a player who comes back later, and
// that is when deliveries and lives come in.  One JSON line per level attempt.
class Campaign {
 public:
  // How a player's day is cut up.
  static constexpr double SITTING_MINUTES = 20.0;
  static constexpr int SITTINGS_PER_DAY = 3;
  static constexpr double BREAK_HOURS = 3.0;  // between two sittings of a day
  static constexpr int FIRST_SITTING_HOUR = 9;

  Campaign(HeadlessGame& game, AutoplayPolicy policy, std::function<void(const Json&)> emit);

  // Plays until the player stands at level index `levels` (or gives up: a level lost this many
  // times in a row, or the screens stop answering).  Returns the closing line's object.
  Json Run(int levels);

  static constexpr int GIVE_UP_AFTER_ATTEMPTS = 8;

 private:
  struct Attempt {
    int index = 0;
    AutoplayResult play;
  };

  bool TryPress(const char* target, const Json& args = Json::object());
  void Frames(long n);
  void PlayLevel();
  void StartFromLevelPopup();
  void TakeBreak(const char* why);
  void ReportAttempt();
  bool SittingOver() const;
  // The recommended upgrade when the upgrades screen sells it now: open, affordable, its kind
  // not in delivery.  Null when there is nothing to buy.
  static const UpgradeConfig* UpgradeToBuy();
  // The one place the bot buys upgrades: a tap on the upgrades screen towards the recommended
  // one (its tab, then its buy button).  False when there is nothing left to buy.
  bool ShopUpgrades();
  // A station the level at `index` orders that the salon does not have; empty when none.
  static std::string MissingStation(int index);
  Json UpgradeLevels() const;

  HeadlessGame& game_;
  AutoplayPolicy policy_;
  std::function<void(const Json&)> emit_;
  std::optional<Attempt> pending_;
  std::map<int, int> attempts_;
  DateTime sittingStart_;
  int sittingOfDay_ = 0;
  int days_ = 1;
  int coinsBefore_ = 0;      // at the level start
  int coinsOnUpgrades_ = 0;  // paid for upgrades since then
  double wallClockMoved_ = 0.0;       // by breaks since the last attempt line
  double totalWallClockMoved_ = 0.0;  // by breaks, the whole campaign
  double playedSeconds_ = 0.0;        // level time played
  long frames_ = 0;                   // frames run by the campaign
  int gemsOnUpgrades_ = 0;
  int gemsSpent_ = 0;  // on anything but upgrades
  int lastGems_ = 0;
  int attemptsTotal_ = 0;
};

}  // namespace pawlish
