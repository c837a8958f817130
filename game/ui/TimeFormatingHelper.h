#pragma once
#include <cstdio>
#include <string>

namespace pawlish {

class TimeFormatingHelper {
 public:
  // "h:mm:ss"; a negative count reads as 0.
  static std::string FormatHMS(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
  }
  // "mm:ss"; a negative count reads as 0.
  static std::string FormatMS(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
  }
  // Minutes and seconds under an hour, else with the hours.
  static std::string FormatCutHMS(double seconds) { return seconds < 3600 ? FormatMS(seconds) : FormatHMS(seconds); }
};

}  // namespace pawlish
