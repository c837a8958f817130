#pragma once
#include <cstdint>
#include <string>

namespace pawlish {

struct CivilTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// A local wall-clock moment without a time zone, counted in milliseconds from
// 1970-01-01 00:00:00 local.  Differences are naive wall-clock differences, which is what a
// player sees on the device clock.
class DateTime {
 public:
  constexpr DateTime() = default;
  static constexpr DateTime FromMilliseconds(int64_t ms) { return DateTime(ms); }
  static DateTime FromCivil(const CivilTime& c);
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "2026-12-23T10:00:00" (seconds optional, fraction ignored); false when malformed.
  static bool ParseIso(const std::string& text, DateTime& out);

  CivilTime Civil() const;
  std::string Iso() const;  // "2026-12-23T10:00:00"
  int DayOfWeek() const;    // 0 = Sunday

  int64_t Milliseconds() const { return ms_; }
  double SecondsSinceEpoch() const { return static_cast<double>(ms_) / 1000.0; }
  DateTime AddSeconds(double s) const { return DateTime(ms_ + static_cast<int64_t>(s * 1000.0)); }
  DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
  // this - other, in seconds.
  double SecondsSince(DateTime other) const { return static_cast<double>(ms_ - other.ms_) / 1000.0; }
  DateTime Date() const;  // midnight of the same day

  auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
  int64_t ms_ = 0;
};

}  // namespace pawlish
