#pragma once
// Desktop notifications through the freedesktop notification service on the session D-Bus.  The
// only code with D-Bus headers.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/DesktopNotifications.h"

struct DBusConnection;

namespace pawlish {

class DbusNotificationPopper : public NotificationPopper {
 public:
  // Connects to the session bus; without one (or without a notification service on it) one log
  // line says so and every Show answers false.
  explicit DbusNotificationPopper(std::string appName);
  ~DbusNotificationPopper() override;  // sends what is queued, then disconnects

  bool Available() const { return connection_ != nullptr; }
  // Queued for the sending thread, so a slow service never stalls a frame.
  bool Show(const std::string& channel, const std::string& title, const std::string& text) override;

 private:
  struct Message {
    std::string title, text;
  };
  void Run();
  bool Send(const Message& message);

  std::string appName_;
  DBusConnection* connection_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Message> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace pawlish
