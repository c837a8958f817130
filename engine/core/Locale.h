#pragma once
// Regional formats: how the device writes a date and time for people to read.  Only the general
// date-and-time pattern (short date, then long time) is supported, which is what saved wall-clock
// times use.  Pattern letters: d dd M MM yyyy (date), h hh (12-hour), H HH (24-hour), mm ss, tt
// (AM/PM designator); anything else is literal.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace pawlish {

class Locale {
 public:
  // Every supported locale, invariant last.  This is also the order in which text written under
  // an unknown locale is tried (after the current one).
  static std::span<const Locale* const> Supported();
  static const Locale& Invariant();
  // "en-US", "en_US" or a POSIX value such as "de_DE.UTF-8" / "fr_FR@euro"; null when unsupported.
  static const Locale* Find(std::string_view name);
  // The first of LC_ALL, LC_TIME, LANG that is set and not empty; unsupported values and the
  // C/POSIX locale give the invariant one.
  static const Locale& FromEnvironment();

  // The locale in force: from the environment until SetCurrent says otherwise.
  static const Locale& Current();
  static void SetCurrent(const Locale& locale);

  // Parses with the current locale first, then with every other supported one in order, so a
  // time written before the player changed regional settings still reads.  `matched` (optional)
  // receives the locale that read it.
  static bool TryParseAnyDateTime(std::string_view text, DateTime& out, const Locale** matched = nullptr);

  std::string_view Name() const { return name_; }
  std::string_view DateTimePattern() const { return pattern_; }
  // Fractions of a second are dropped.
  std::string FormatDateTime(DateTime t) const;
  // The general number format: no trailing zeros, no thousands separators, this locale's decimal
  // separator (4.99 → "4.99", 1.5f → "1.5", 10 → "10"; "4,99" in de-DE).
  std::string FormatGeneral(float value) const;
  // Exact: the whole text must follow the pattern and name a real date and time.
  bool TryParseDateTime(std::string_view text, DateTime& out) const;

  constexpr Locale(std::string_view name, std::string_view pattern, std::string_view am, std::string_view pm)
      : name_(name), pattern_(pattern), am_(am), pm_(pm) {}
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  std::string_view name_;
  std::string_view pattern_;
  std::string_view am_;
  std::string_view pm_;
};

}  // namespace pawlish
