/*
 * Writes and reads dates and numbers in regional formats, driven by a fixed table of constant
 * Locale objects. ForEachToken cuts a pattern into tokens, and both FormatDateTime and
 * TryParseDateTime walk these, so the two directions follow one pattern. The locale in force is a
 * shared atomic pointer, filled from the environment on first use unless SetCurrent came earlier.
 * Locales are compared by address, which works because they cannot be copied.
 */
#include "engine/core/Locale.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pawlish {
namespace {

constexpr Locale EN_US("en-US", "M/d/yyyy h:mm:ss tt", "AM", "PM");
// Only patterns with "tt" use the designators.
constexpr Locale EN_GB("en-GB", "dd/MM/yyyy HH:mm:ss", "", "");
constexpr Locale FR_FR("fr-FR", "dd/MM/yyyy HH:mm:ss", "", "");
constexpr Locale DE_DE("de-DE", "dd.MM.yyyy HH:mm:ss", "", "");
constexpr Locale JA_JP("ja-JP", "yyyy/MM/dd H:mm:ss", "", "");
constexpr Locale INVARIANT("invariant", "MM/dd/yyyy HH:mm:ss", "", "");

// The order decides how ambiguous text reads: "03/04/2026 10:00:00" is tried as en-GB before the
// invariant pattern, so unless the invariant locale is current it means 3 April.
constexpr std::array<const Locale*, 6> SUPPORTED = {&EN_US, &EN_GB, &FR_FR, &DE_DE, &JA_JP, &INVARIANT};

// Null means that no locale has been chosen yet. Only the address is kept, so a locale given to
// SetCurrent must outlive its use here.
std::atomic<const Locale*> g_current{nullptr};

// strchr also finds the terminating zero of its string, so '\0' has to be ruled out first.
bool IsFieldLetter(char c) { return c != '\0' && std::strchr("dMyhHmst", c) != nullptr; }

// "en_US" and "en-US" name the same locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '_' ? '-' : a[i], y = b[i] == '_' ? '-' : b[i];
    if (x != y) return false;
  }
  return true;
}

// Splits a pattern into runs: a run of one field letter ("dd", "yyyy") or one literal character.
template <class F>
void ForEachToken(std::string_view pattern, F&& f) {
  // "h:mm tt" gives "h", ":", "mm", " ", "tt". Literals come one at a time even when repeated, and
  // each token is a view into the pattern.
  for (size_t i = 0; i < pattern.size();) {
    size_t j = i + 1;
    if (IsFieldLetter(pattern[i]))
      while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
    f(pattern.substr(i, j - i));
    i = j;
  }
}

void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  // The width is a minimum: 5 at width 2 gives "05", while 12 at width 1 stays "12".
  if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
  out += digits;
}

// Reads between minDigits and maxDigits digits.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  int value = 0, n = 0;
  // Stopping at maxDigits keeps the value small and leaves further digits for the next token,
  // which then fails on them if it expects a separator.
  while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++n;
  }
  out = value;
  return n >= minDigits;
}

bool StartsWithAt(std::string_view text, size_t pos, std::string_view what) {
  // An empty designator must not match, since an empty string would compare equal at every
  // position.
  return !what.empty() && text.substr(pos, what.size()) == what;
}

}  // namespace

std::span<const Locale* const> Locale::Supported() { return SUPPORTED; }

const Locale& Locale::Invariant() { return INVARIANT; }

const Locale* Locale::Find(std::string_view name) {
  // "de_DE.UTF-8" is cut to "de_DE"; without either mark the whole name is kept.
  name = name.substr(0, name.find_first_of(".@"));  // codeset and modifier do not change the pattern
  for (const Locale* l : SUPPORTED)
    if (l != &INVARIANT && SameName(name, l->Name())) return l;
  return nullptr;
}

const Locale& Locale::FromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    const Locale* l = Find(value);
    // The first variable that is set decides alone: LC_ALL=C with LANG=fr_FR gives the invariant
    // locale, not French.
    return l ? *l : INVARIANT;
  }
  return INVARIANT;
}

const Locale& Locale::Current() {
  const Locale* l = g_current.load();
  if (!l) {
    l = &FromEnvironment();
    g_current.store(l);
  }
  return *l;
}

void Locale::SetCurrent(const Locale& locale) { g_current.store(&locale); }

bool Locale::TryParseAnyDateTime(std::string_view text, DateTime& out, const Locale** matched) {
  const Locale& current = Current();
  auto attempt = [&](const Locale& l) {
    // A failed attempt leaves out as it was, so the next locale starts clean.
    if (!l.TryParseDateTime(text, out)) return false;
    if (matched) *matched = &l;
    return true;
  };
  // The player's own locale goes first because several patterns can accept the same digits with
  // day and month swapped.
  if (attempt(current)) return true;
  for (const Locale* l : SUPPORTED)
    if (l != &current && attempt(*l)) return true;
  return false;
}

std::string Locale::FormatDateTime(DateTime t) const {
  const CivilTime c = t.Civil();
  std::string out;
  ForEachToken(pattern_, [&](std::string_view tok) {
    const int width = static_cast<int>(tok.size());
    switch (tok[0]) {
      case 'd': AppendNumber(out, c.day, width); break;
      case 'M': AppendNumber(out, c.month, width); break;
      case 'y': AppendNumber(out, c.year, width); break;
      case 'H': AppendNumber(out, c.hour, width); break;
      // A 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': AppendNumber(out, c.hour % 12 == 0 ? 12 : c.hour % 12, width); break;
      case 'm': AppendNumber(out, c.minute, width); break;
      case 's': AppendNumber(out, c.second, width); break;
      case 't': out += c.hour < 12 ? am_ : pm_; break;
      default: out += tok; break;
    }
  });
  return out;
}

bool Locale::TryParseDateTime(std::string_view text, DateTime& out) const {
  CivilTime c;
  int hour12 = -1;  // set when the pattern counts hours from 1 to 12
  int designator = -1;  // 0 = AM, 1 = PM
  size_t pos = 0;
  bool ok = true;
  ForEachToken(pattern_, [&](std::string_view tok) {
    // ForEachToken cannot be stopped early, so later tokens are skipped here. This also matters
    // because a failed literal may push pos past the end of text, where substr would throw.
    if (!ok) return;
    // One letter: one or two digits; a run: exactly that many digits.
    const int minDigits = tok.size() == 1 ? 1 : static_cast<int>(tok.size());
    const int maxDigits = tok.size() == 1 ? 2 : static_cast<int>(tok.size());
    switch (tok[0]) {
      case 'd': ok = ReadNumber(text, pos, minDigits, maxDigits, c.day); break;
      case 'M': ok = ReadNumber(text, pos, minDigits, maxDigits, c.month); break;
      case 'y': ok = ReadNumber(text, pos, minDigits, maxDigits, c.year); break;
      case 'H': ok = ReadNumber(text, pos, minDigits, maxDigits, c.hour); break;
      case 'h': ok = ReadNumber(text, pos, minDigits, maxDigits, hour12); break;
      case 'm': ok = ReadNumber(text, pos, minDigits, maxDigits, c.minute); break;
      case 's': ok = ReadNumber(text, pos, minDigits, maxDigits, c.second); break;
      case 't':
        if (StartsWithAt(text, pos, am_)) {
          designator = 0;
          pos += am_.size();
        } else if (StartsWithAt(text, pos, pm_)) {
          designator = 1;
          pos += pm_.size();
        } else {
          ok = false;
        }
        break;
      default:
        // At the end of text substr gives an empty view, which differs from the literal, so text
        // that is too short fails here.
        ok = text.substr(pos, tok.size()) == tok;
        pos += tok.size();
        break;
    }
  });
  if (!ok || pos != text.size()) return false;
  if (hour12 != -1) {
    if (hour12 < 1 || hour12 > 12 || designator == -1) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    c.hour = hour12 % 12 + (designator == 1 ? 12 : 0);
  }
  // ReadNumber accepts no sign, so the fields cannot be negative and only zero and the upper
  // bounds need checking.
  if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 || c.minute > 59 || c.second > 59)
    return false;
  const DateTime t = DateTime::FromCivil(c);
  // FromCivil rolls 31 April over to 1 May, so the day comes back as 1 instead of 31 and the text
  // is rejected.
  if (t.Civil().day != c.day) return false;  // 31 April, 29 February of a common year
  out = t;
  return true;
}

std::string Locale::FormatGeneral(float value) const {
  // Seven significant digits is what a float holds, so 4.99f reads 4.99 rather than 4.98999977.
  char text[32];
  // From ten million up, %g switches to an exponent: 12345678 becomes "1.234568e+07".
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  const bool comma = name_ == "fr-FR" || name_ == "de-DE";
  std::string out(text);
  if (comma)
    for (char& c : out)
      if (c == '.') c = ',';
  return out;
}

}  // namespace pawlish
