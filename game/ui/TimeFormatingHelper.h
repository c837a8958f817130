#pragma once
// Countdown texts.  Every input is in seconds; fractions are cut, never rounded, so a countdown
// never shows a second that has not begun, and one that has run out reads zero.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pawlish {

class TimeFormatingHelper {
 public:
  // "mm:ss"; 75.4 reads 01:15.  A countdown past its end reads 00:00, never a minus sign.
  static std::string FormatMS(float time) {
    time = Left(time);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", Cut(time / 60), Cut(std::fmod(time, 60.f)));
    return text;
  }
  // "hh:mm:ss"; 3725 reads 01:02:05, and a countdown past its end 00:00:00.
  static std::string FormatHMS(float time) {
    time = Left(time);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", Cut(time / 3600), Cut(std::fmod(time, 3600.f) / 60),
                  Cut(std::fmod(time, 60.f)));
    return text;
  }
  // Minutes and seconds until there is a whole hour to show.
  static std::string FormatCutHMS(float time) { return Cut(time / 3600) <= 0 ? FormatMS(time) : FormatHMS(time); }
  // "1d : 1h : 1m", the days only from one day on; a span below zero reads 0h : 0m.
  static std::string FormatTimeSpan(double seconds) {
    const int64_t s = seconds > 0 ? static_cast<int64_t>(seconds) : 0;
    std::string text;
    if (s >= 86400) text = std::to_string(s / 86400) + "d : ";
    return text + std::to_string(s % 86400 / 3600) + "h : " + std::to_string(s % 3600 / 60) + "m";
  }

 private:
  // What is left of a countdown: nothing once it is past (a due time already gone by).
  static float Left(float time) { return std::fmax(time, 0.f); }
  // Toward zero, and safe for values no int holds (a far-off due time).
  static long long Cut(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<long long>(std::fmax(std::fmin(value, 9e15f), -9e15f));
  }
};

}  // namespace pawlish
