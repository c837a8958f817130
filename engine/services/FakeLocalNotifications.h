/*
 * Records notification calls in public fields for a test to read; no clock is consulted, so
 * nothing ever falls due.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace pawlish {

// Test double: keeps the channels and the scheduled set, and counts the cancels.
class FakeLocalNotifications : public LocalNotifications {
 public:
  struct Channel {
    std::string id, name, description;
    bool operator==(const Channel&) const = default;
  };
  struct Scheduled {
    int id = 0;
    std::string channel, title, text;
    DateTime fireTime;
  };

  void CancelAllNotifications() override {
    scheduled.clear();
    ++cancels;
  }
  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override {
    // Registering the same id twice gives two entries, so a test can see repeated registrations.
    channels.push_back({id, name, description});
  }
  int Schedule(const std::string& channel, const std::string& title, const std::string& text, DateTime fireTime) override {
    // Ids start at 1 and go on after a cancel: two notifications, a cancel, and the next gets 3.
    scheduled.push_back({++lastId, channel, title, text, fireTime});
    return lastId;
  }

  std::vector<Channel> channels;
  std::vector<Scheduled> scheduled;
  int cancels = 0;
  int lastId = 0;
};

}  // namespace pawlish
