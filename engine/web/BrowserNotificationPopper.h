#pragma once
// Notifications through the browser's Notification API, once the player has allowed them (the
// page asks at the first touch); otherwise nothing is shown.
#include <string>

#include "engine/services/DesktopNotifications.h"

namespace pawlish {

class BrowserNotificationPopper : public NotificationPopper {
 public:
  // Asks the browser for permission; only does something during a touch (browsers require it).
  static void AskPermission();
  bool Show(const std::string& channel, const std::string& title, const std::string& text) override;
};

}  // namespace pawlish
