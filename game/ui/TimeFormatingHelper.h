#pragma once
#include <cstdio>
#include <string>

namespace pawlish {

class TimeFormatingHelper {
 public:
  // "hh:mm:ss" (3725 reads 01:02:05); a negative count reads as 0.
  static std::string FormatHMS(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
  }
  // "1d : 1h : 1m", or "1h : 1m" under a day; a negative span reads as 0h : 0m.
  static std::string FormatTimeSpan(double seconds) {
    const long total = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[48];
    if (total >= 86400)
      std::snprintf(text, sizeof text, "%ldd : %ldh : %ldm", total / 86400, total % 86400 / 3600, total % 3600 / 60);
    else
      std::snprintf(text, sizeof text, "%ldh : %ldm", total / 3600, total % 3600 / 60);
    return text;
  }
};

}  // namespace pawlish
