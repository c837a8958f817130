/*
 * Converts between calendar fields and one count of local milliseconds, held in ms_. FromCivil
 * turns the date into a day number and adds the time of day; Civil splits the count again, and Iso
 * and ParseIso build on these two for text. Splitting into days rounds down, so moments before
 * 1970 still get the right date and a time of day that is not negative.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

namespace pawlish {
namespace {
// Howard Hinnant's civil-date algorithms.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so the leap day comes last and January and February belong to
  // the year before. 1970-01-01 becomes year 1969, day 306 of that year, and the result is day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
// Plain division rounds toward zero, which would put -1 ms on day 0. Rounding down gives day -1
// and leaves 86399999 ms, the last millisecond of 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

DateTime DateTime::FromCivil(const CivilTime& c) {
  int64_t days = DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day));
  // Nothing is range-checked here and excess carries over: 31 April comes out as 1 May, which
  // Locale::TryParseDateTime relies on to detect such dates.
  int64_t ms = ((days * 24 + c.hour) * 60 + c.minute) * 60 + c.second;
  return DateTime(ms * 1000 + c.millisecond);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  return FromCivil(CivilTime{year, month, day, hour, minute, second, 0});
}

CivilTime DateTime::Civil() const {
  CivilTime c;
  int64_t days = FloorDiv(ms_, 86400000);
  int64_t rest = ms_ - days * 86400000;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600000);
  c.minute = static_cast<int>(rest / 60000 % 60);
  c.second = static_cast<int>(rest / 1000 % 60);
  c.millisecond = static_cast<int>(rest % 1000);
  return c;
}

int DateTime::DayOfWeek() const {
  int64_t days = FloorDiv(ms_, 86400000);
  // days % 7 can be as low as -6, so 11 (4 for Thursday plus 7) keeps the sum positive: day -1
  // gives 10 % 7 = 3, Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, 86400000) * 86400000); }

std::string DateTime::Iso() const {
  CivilTime c = Civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return buf;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out) {
  CivilTime c;
  int n = 0;
  int matched = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &c.year, &c.month, &c.day, &c.hour, &c.minute, &n);
  if (matched != 5) return false;
  // %n stored how many characters were read, 16 for "2026-12-23T10:00", so the optional parts
  // continue from there.
  size_t pos = static_cast<size_t>(n);
  if (pos < text.size() && text[pos] == ':') {
    int m2 = 0;
    if (std::sscanf(text.c_str() + pos, ":%2d%n", &c.second, &m2) != 1) return false;
    pos += static_cast<size_t>(m2);
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    }
  }
  // Leftover text, such as a zone suffix, makes the whole parse fail, and out stays untouched.
  if (pos != text.size()) return false;
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59)
    return false;
  out = FromCivil(c);
  return true;
}

}  // namespace pawlish
