#include "game/progress/UpgradeData.h"

#include "game/progress/TimeStrings.h"

namespace pawlish {

void UpgradeData::SetLevel(int level) {
  level_ = level;
  Saved();
}

DateTime UpgradeData::GetTime() const { return TimeStrings::Read(getTime_, TimeStrings::LATEST); }

void UpgradeData::SetGetTime(DateTime t) {
  getTime_ = TimeStrings::Write(t);
  notificationSent = false;
  Saved();
}

}  // namespace pawlish
