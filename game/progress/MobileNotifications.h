#pragma once
// Keeps the device's scheduled notifications in step with the save record: every refresh cancels
// them all and schedules the current ones again from the record's timers, with the configured
// titles and texts.  Without a notification service in the game it does nothing.
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "game/core/Enums.h"

namespace pawlish {

class LocalNotifications;

class MobileNotifications {
 public:
  // The current Game's component.
  static MobileNotifications& Instance();

  // Registers the four channels, follows the record's schedule changes, then refreshes.
  void Start();
  void UpdateNotifications();

  static std::optional<std::string> ChannelName(NotificationType type);
  void CreateNotificationChannel(const std::string& id, const std::string& name, const std::string& description);
  int CreateNotification(NotificationType type, DateTime fireTime);

  int dailyRewardsRepeatCount = 7;

 private:
  LocalNotifications* Service() const;

  bool started_ = false;
  Subscription scheduleChanged_;
};

}  // namespace pawlish
