#pragma once
// Points in time of the save record are wall-clock texts in the device's regional format; an
// empty text means "not set", which each field reads as one of the bounds below or as now.
#include <string>

#include "engine/core/DateTime.h"

namespace pawlish {

class TimeStrings {
 public:
  // 1 January 0001 00:00:00 and 31 December 9999 23:59:59.
  static constexpr DateTime EARLIEST = DateTime::FromMilliseconds(-62135596800000);
  static constexpr DateTime LATEST = DateTime::FromMilliseconds(253402300799000);

  // Current locale first, then the other supported ones; `unset` for an empty or unreadable text.
  static DateTime Read(const std::string& text, DateTime unset);
  // In the current locale, whole seconds.
  static std::string Write(DateTime t);
  // Rewrites a text written under another locale in the current one and clears one that no
  // locale reads, with a log line naming `field`.
  static void Repair(std::string& text, const std::string& field);
};

}  // namespace pawlish
