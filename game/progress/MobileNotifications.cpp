/*
 * Turns the timers of the player record into scheduled local notifications. Start registers the
 * channels, subscribes to the record's schedule changes and runs a first refresh; from then on
 * each change runs UpdateNotifications again. That method reads the timers and hands each future
 * one to CreateNotification, which adds the configured texts and passes it to the service.
 */
#include "game/progress/MobileNotifications.h"

#include "engine/services/LocalNotifications.h"
#include "game/base/Game.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/PlayerData.h"
#include "game/progress/TimeStrings.h"

namespace pawlish {

namespace {

struct ChannelInfo {
  NotificationType type;
  const char* name;
  const char* description;
};

constexpr ChannelInfo CHANNELS[] = {
    {NotificationType::UpgradeReady, "UpgradeReady", "Channel for ready upgrades notifications"},
    {NotificationType::FullLives, "FullLives", "Channel for full lives notifications"},
    {NotificationType::AutoIncomeReady, "AutoIncomeReady", "Channel for auto income ready notifications"},
    {NotificationType::DailyRewardReady, "DailyRewardReady", "Channel for ready daily rewards notifications"},
};

}  // namespace

MobileNotifications& MobileNotifications::Instance() { return Game::Current().Singleton<MobileNotifications>(); }

// Null without a current Game or when the game holds no such service, so callers must check the
// result.
LocalNotifications* MobileNotifications::Service() const {
  return Game::HasCurrent() ? Game::Current().FindSingleton<LocalNotifications>() : nullptr;
}

std::optional<std::string> MobileNotifications::ChannelName(NotificationType type) {
  for (const ChannelInfo& c : CHANNELS)
    if (c.type == type) return c.name;
  return std::nullopt;
}

void MobileNotifications::CreateNotificationChannel(const std::string& id, const std::string& name,
                                                    const std::string& description) {
  if (LocalNotifications* service = Service()) service->RegisterChannel(id, name, description);
}

// Returns -1 when there is no service. A title or text missing from the configuration is sent as
// an empty string.
int MobileNotifications::CreateNotification(NotificationType type, DateTime fireTime) {
  LocalNotifications* service = Service();
  if (!service) return -1;
  const GameData& config = GameDataManager::Instance().gameData;
  return service->Schedule(ChannelName(type).value_or(""), config.GetNotificationTitle(type).value_or(""),
                           config.GetNotificationText(type).value_or(""), fireTime);
}

void MobileNotifications::Start() {
  // A second call must not subscribe again, or each change would refresh twice.
  if (started_) return;
  started_ = true;
  // The name doubles as the channel id, which is what ChannelName hands to Schedule.
  for (const ChannelInfo& c : CHANNELS) CreateNotificationChannel(c.name, c.name, c.description);
  scheduleChanged_ = PlayerData::Instance().notificationScheduleChanged.Subscribe([this] { UpdateNotifications(); });
  UpdateNotifications();
}

void MobileNotifications::UpdateNotifications() {
  LocalNotifications* service = Service();
  if (!service) return;
  // The ids from CreateNotification are not kept, so old entries are cleared together before new
  // ones are added.
  service->CancelAllNotifications();
  PlayerData& player = PlayerData::Instance();
  const DateTime now = Game::Current().Clock().Now();
  for (const PlayerData::Upgrade& upgrade : player.Upgrades())
    if (upgrade.InProgress() && upgrade.GetTime() > now) CreateNotification(NotificationType::UpgradeReady, upgrade.GetTime());
  // Lives() may regenerate and save here but does not raise the schedule callback, so the refresh
  // does not re-enter itself. With 3 of 5 lives, the full time is one period after the next life.
  if (player.Lives() < player.MaxLivesCount() && !player.InfiniteLivesActive())
    CreateNotification(NotificationType::FullLives, player.NextFullLivesTime());
  if (const DateTime income = player.NextIdleEarningTime(); income > now)
    CreateNotification(NotificationType::AutoIncomeReady, income);
  const DateTime daily = player.NextDailyRewardGetTime();
  // An unset time reads as LATEST, which would pass the future check alone. A repeat count of 7
  // covers the due day and the six after it.
  if (daily != TimeStrings::LATEST && daily > now)
    for (int i = 0; i < dailyRewardsRepeatCount; ++i)
      CreateNotification(NotificationType::DailyRewardReady, daily.AddDays(i));
}

}  // namespace pawlish
