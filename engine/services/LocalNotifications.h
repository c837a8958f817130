#pragma once
// The device's local notification service: channels registered once, notifications scheduled
// for a wall-clock moment and shown by the service when that moment comes, whether or not the
// game is still running.
#include <string>

#include "engine/core/DateTime.h"

namespace pawlish {

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Drops every notification this app scheduled that has not been shown.
  virtual void CancelAllNotifications() = 0;
  // `id` is what notifications name as their channel; the default importance.
  virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
  // One notification at local time `fireTime`, no repeat; the service's identifier of it, or
  // -1 when it could not be scheduled.
  virtual int Schedule(const std::string& channel, const std::string& title, const std::string& text,
                       DateTime fireTime) = 0;
};

}  // namespace pawlish
