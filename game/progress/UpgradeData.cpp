/*
 * Keeps an upgrade's timer as a single finish time, from which the running, ready and remaining
 * answers are worked out against the game clock. Start and SpeedUpDouble move that time, and
 * Complete puts it back to the far end of the calendar, which means idle.
 */
#include "game/progress/UpgradeData.h"

#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {
namespace {
DateTime Now() { return Game::Current().Clock().Now(); }
}  // namespace

void UpgradeData::SetLevel(int level) {
  level_ = level;
  Saved();
}

DateTime UpgradeData::GetTime() const {
  // The cache is keyed on the text, so a value loaded through Fields is noticed too. The flag
  // covers the first call, when both texts may be empty and would compare equal.
  if (!readKnown_ || readText_ != getTime_) {
    readTime_ = TimeStrings::Read(getTime_, TimeStrings::LATEST);
    readText_ = getTime_;
    readKnown_ = true;
  }
  return readTime_;
}

void UpgradeData::SetGetTime(DateTime t) {
  getTime_ = TimeStrings::Write(t);
  Saved();
}

void UpgradeData::Start(float seconds) {
  SetGetTime(Now().AddSeconds(seconds));
  notificationSent = false;
  if (onStart) onStart(*this);
}

// The level is raised directly, not through SetLevel, so the single save inside SetGetTime stores
// flag, level and time together.
void UpgradeData::Complete() {
  boostedWithAd_ = false;
  ++level_;
  SetGetTime(TimeStrings::LATEST);
  if (onComplete) onComplete(*this);
}

// Allowing next year lets a run cross New Year: in 2030, a finish in 2031 is running, while one in
// 9999 is not.
bool UpgradeData::InProgress() const { return GetTime().Civil().year <= Now().Civil().year + 1; }

// The time comparison first: it is cheap, and false for every upgrade not running.
bool UpgradeData::Ready() const { return Now() >= GetTime() && InProgress(); }

double UpgradeData::RemainingSeconds() const { return GetTime().SecondsSince(Now()); }

bool UpgradeData::IsInstantOnSpeedUpDouble() const {
  // With 600 seconds left, half is 300, or 5 minutes, which is instant for any threshold of 5 or
  // more.
  const float halfRest = static_cast<float>(RemainingSeconds()) * 0.5f;
  return halfRest / 60.0f <=
         static_cast<float>(GameDataManager::Instance().gameData.upgradeAdSpeedUpInstantTresholdMinutes);
}

void UpgradeData::SpeedUpDouble() {
  // Set first, so that the save made by SetGetTime on either path includes it.
  boostedWithAd_ = true;
  if (IsInstantOnSpeedUpDouble()) {
    SetGetTime(Now());
    return;
  }
  const DateTime finish = GetTime();
  SetGetTime(finish.AddSeconds(-0.5 * finish.SecondsSince(Now())));
}

}  // namespace pawlish
