#pragma once
// One station kind's upgrade state inside the save record (PlayerData::Upgrade).  Its hooks are
// wired by PlayerData when the record loads: every change saves the whole record and refreshes
// the notification schedule.  Times are read on the current game's device clock.
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/Enums.h"

namespace pawlish {

class UpgradeData {
 public:
  UpgradeData() = default;
  explicit UpgradeData(pawlish::UpgradeType type) : upgradeType_(type) {}

  pawlish::UpgradeType UpgradeType() const { return upgradeType_; }
  int Level() const { return level_; }
  void SetLevel(int level);
  // The load's repair: no save, the hooks are not wired yet.
  void RepairLevel(int level) { level_ = level; }
  // When the running upgrade finishes; not set reads as the latest representable time.
  DateTime GetTime() const;
  void SetGetTime(DateTime t);
  bool BoostedWithAd() const { return boostedWithAd_; }

  // Runs the upgrade for `seconds` from now; its readiness will be announced again.
  void Start(float seconds);
  // Delivered: the next level, idle again.
  void Complete();
  // A real finish time; the unset one lies in year 9999.
  bool InProgress() const;
  bool Ready() const;
  // Seconds to the finish time; negative once it has passed.
  double RemainingSeconds() const;
  // Half of the rest is within the configured threshold, so the advert finishes it at once.
  bool IsInstantOnSpeedUpDouble() const;
  // The advert speed-up: finishes now or halves the rest; offered once per run of an upgrade.
  void SpeedUpDouble();

  // Not stored.
  bool notificationSent = false;  // readiness of the running upgrade was announced in this run
  std::function<void()> onSave;
  std::function<void(UpgradeData&)> onStart;
  std::function<void(UpgradeData&)> onComplete;

  template <class V>
  void Fields(V& v) {
    v("upgradeType", upgradeType_);
    v("level", level_);
    v("getTime", getTime_);
    v("boostedWithAd", boostedWithAd_);
  }

 private:
  void Saved() const {
    if (onSave) onSave();
  }

  pawlish::UpgradeType upgradeType_ = pawlish::UpgradeType::Bath;
  int level_ = 0;
  std::string getTime_;
  bool boostedWithAd_ = false;
  // The last text read and what it read as: readiness is asked every frame.
  mutable std::string readText_;
  mutable DateTime readTime_;
  mutable bool readKnown_ = false;
};

}  // namespace pawlish
