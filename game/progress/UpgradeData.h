#pragma once
// One station kind's upgrade state inside the save record (PlayerData::Upgrade).  Its hooks are
// wired by PlayerData when the record loads: every change saves the whole record.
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
  // When the running upgrade finishes; not set reads as the latest representable time.  A new
  // finish time is announced again when it comes.
  DateTime GetTime() const;
  void SetGetTime(DateTime t);
  bool BoostedWithAd() const { return boostedWithAd_; }

  // Not stored.
  bool notificationSent = false;  // readiness of this finish time was announced in this run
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
};

}  // namespace pawlish
