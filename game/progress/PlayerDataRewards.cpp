// Daily reward, auto income, offer packs and the advert offer: the stored fields behind them and
// their plain accessors.  Every setter saves.
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {

// An empty or unreadable text reads as the end of year 9999, so a test of the form "now has
// reached this time" stays false until a real time is stored.
DateTime PlayerData::NextDailyRewardGetTime() const {
  return TimeStrings::Read(nextDailyRewardGetTime_, TimeStrings::LATEST);
}

// The one setter in this group that also rebuilds the notifications. It does so last, when the new
// time is already in the record.
void PlayerData::SetNextDailyRewardGetTime(DateTime t) {
  nextDailyRewardGetTime_ = TimeStrings::Write(t);
  Save();
  RefreshNotifications();
}

void PlayerData::SetDailyRewardStreak(int value) {
  dailyRewardStreak_ = value;
  Save();
}

// Not const: the first read of an empty field stores the current time and saves. A text that is
// filled but unreadable is left alone and reads as now on each call.
DateTime PlayerData::NextIdleEarningTime() {
  if (nextIdleEarningTime_.empty()) SetNextIdleEarningTime(Now());
  return TimeStrings::Read(nextIdleEarningTime_, Now());
}

void PlayerData::SetNextIdleEarningTime(DateTime t) {
  nextIdleEarningTime_ = TimeStrings::Write(t);
  Save();
}

// Not set reads as year 1, so an offer that was never started looks long over rather than open.
DateTime PlayerData::StarterPackOfferEndTime() const {
  return TimeStrings::Read(starterPackOfferEndTime_, TimeStrings::EARLIEST);
}

void PlayerData::SetStarterPackOfferEndTime(DateTime t) {
  starterPackOfferEndTime_ = TimeStrings::Write(t);
  Save();
}

void PlayerData::SetStarterPackPurchased(bool value) {
  starterPackPurchased_ = value;
  Save();
}

void PlayerData::SetStarterPackTimerActivated(bool value) {
  starterPackTimerActivated_ = value;
  Save();
}

void PlayerData::SetStarterPackLoggedInTimes(int value) {
  starterPackLoggedInTimes_ = SaturatedSum(value, 0);
  Save();
}

void PlayerData::SetStarterPackLastChanceUsed(bool value) {
  starterPackLastChanceUsed_ = value;
  Save();
}

void PlayerData::SetWinnerPackLastShown(int value) {
  winnerPackLastShown_ = SaturatedSum(value, 0);
  Save();
}

// The first read stores and saves the earliest time, which any "available since" comparison has
// already passed. An unreadable text falls back to the same value.
DateTime PlayerData::NextRewardAdAvailable() {
  if (nextRewardAdAvailabletime_.empty()) SetNextRewardAdAvailable(TimeStrings::EARLIEST);
  return TimeStrings::Read(nextRewardAdAvailabletime_, TimeStrings::EARLIEST);
}

void PlayerData::SetNextRewardAdAvailable(DateTime t) {
  nextRewardAdAvailabletime_ = TimeStrings::Write(t);
  Save();
}

}  // namespace pawlish
