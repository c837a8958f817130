// Lives: members of the save record computed lazily from two stored times; there is no timer.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {

int PlayerData::MaxLivesCount() const { return GameDataManager::Instance().gameData.GetMaxLives(); }

int PlayerData::LifeRegenerationSeconds() const {
  return GameDataManager::Instance().gameData.GetSecondsToRegenerateLife();
}

int PlayerData::Lives() {
  const DateTime now = Now();
  const DateTime next = NextLifeGetTime();
  if (now <= next) return lives_;
  // A period of zero would gain without end; one second keeps the rhythm finite.
  const double period = std::max(1, LifeRegenerationSeconds());
  // The life due at `next`, plus one for every full period since.
  const auto gained = static_cast<int64_t>(now.SecondsSince(next) / period + 1.0);
  lives_ = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(lives_) + gained, MaxLivesCount()));
  nextLifeGetTime_ = TimeStrings::Write(next.AddSeconds(static_cast<double>(gained) * period));
  Save();
  return lives_;
}

void PlayerData::SetLives(int value) {
  const int max = MaxLivesCount();
  // A gain, or the first loss from a full stock, starts a fresh period; other losses leave it,
  // unless no period is running at all (the cap was raised over a full stock).
  const bool noTimer = NextLifeGetTime() == TimeStrings::LATEST;
  if (lives_ < value || (lives_ == max && value < lives_) || (value < max && noTimer)) {
    nextLifeGetTime_ = TimeStrings::Write(Now().AddSeconds(LifeRegenerationSeconds()));
    Save();
  }
  // Never below 0 either: a count that went negative would need several lives to come back.
  lives_ = std::clamp(value, 0, std::min(max, MAX_AMOUNT));
  onLivesChanged();
  Save();
  RefreshNotifications();
}

DateTime PlayerData::NextLifeGetTime() const { return TimeStrings::Read(nextLifeGetTime_, TimeStrings::LATEST); }

void PlayerData::SetNextLifeGetTime(DateTime t) {
  nextLifeGetTime_ = TimeStrings::Write(t);
  Save();
}

DateTime PlayerData::InfiniteLivesUntilTime() const {
  return TimeStrings::Read(infiniteLivesUntilTime_, TimeStrings::EARLIEST);
}

void PlayerData::SetInfiniteLivesUntilTime(DateTime t) {
  infiniteLivesUntilTime_ = TimeStrings::Write(t);
  Save();
}

DateTime PlayerData::NextFullLivesTime() {
  const int lives = Lives();
  const int max = MaxLivesCount();
  if (lives == max) return TimeStrings::LATEST;
  return NextLifeGetTime().AddSeconds(static_cast<double>(max - lives - 1) * LifeRegenerationSeconds());
}

std::string PlayerData::TimeTillNextLife() const {
  // No next life is due (a record without the time never regenerates): no countdown to show.
  if (NextLifeGetTime() == TimeStrings::LATEST) return "--:--";
  // Whole seconds; a time already passed (lives not yet read this frame) shows 00:00, not a
  // negative count.
  const auto seconds = std::max<int64_t>(0, static_cast<int64_t>(NextLifeGetTime().SecondsSince(Now())));
  char text[32];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
  return text;
}

bool PlayerData::InfiniteLivesActive() const { return InfiniteLivesUntilTime() > Now(); }

void PlayerData::RestoreLivesToMax() { SetLives(GameDataManager::Instance().gameData.maxLives); }

void PlayerData::ActivateInfiniteLives(int hours) {
  SetLives(GameDataManager::Instance().gameData.maxLives);
  // A purchase during a running period extends it.
  const DateTime base = InfiniteLivesActive() ? InfiniteLivesUntilTime() : Now();
  SetInfiniteLivesUntilTime(base.AddHours(hours));
}

}  // namespace pawlish
