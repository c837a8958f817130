#pragma once
// Local notifications on a desktop: the scheduled set lives in a JSON file (written atomically)
// that outlasts the game, so a timer can show what fell due while the game was closed; while the
// game runs, due notifications are shown when its window is in the background.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/services/LocalNotifications.h"

namespace pawlish {

// Puts one notification on the screen through the desktop's notification service.
class NotificationPopper {
 public:
  virtual ~NotificationPopper() = default;
  // False when it could not be shown (no service, the service refused it).
  virtual bool Show(const std::string& channel, const std::string& title, const std::string& text) = 0;
};

class DesktopNotifications : public LocalNotifications {
 public:
  static constexpr const char* FILE_NAME = "notifications.json";

  struct Entry {
    int id = 0;
    std::string channel, title, text;
    DateTime fireTime;
    bool delivered = false;
  };

  // Reads the set already in `file` (a missing or damaged file is an empty set, with a log line
  // for the damaged one).  `popper` may be null: nothing is shown, nothing counts as delivered.
  DesktopNotifications(std::filesystem::path file, std::shared_ptr<NotificationPopper> popper);

  void CancelAllNotifications() override;
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
  int Schedule(const std::string& channel, const std::string& title, const std::string& text, DateTime fireTime) override;

  // Shows every notification due at `now` that was not shown before, marks it and writes the
  // file; the number shown.  With `show` false (the player is looking at the game) due ones are
  // only marked, so they do not pop up later out of date.
  int DeliverDue(DateTime now, bool show = true);

  const std::vector<Entry>& Entries() const { return entries_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Read();
  void Write();
  void MergeDelivered();

  std::filesystem::path file_;
  std::shared_ptr<NotificationPopper> popper_;
  struct ChannelInfo {
    std::string id, name, description;
  };
  std::vector<ChannelInfo> channels_;
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace pawlish
