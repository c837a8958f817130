/*
 * Converts between the save's time texts and DateTime values. Read does not report a failure but
 * returns the caller's substitute, while Repair changes the stored text itself so that it matches
 * what Write produces in the current locale.
 */
#include "game/progress/TimeStrings.h"

#include "engine/core/Locale.h"
#include "engine/core/Log.h"

namespace pawlish {

DateTime TimeStrings::Read(const std::string& text, DateTime unset) {
  DateTime t;
  if (text.empty() || !Locale::TryParseAnyDateTime(text, t)) return unset;
  return t;
}

std::string TimeStrings::Write(DateTime t) { return Locale::Current().FormatDateTime(t); }

void TimeStrings::Repair(std::string& text, const std::string& field) {
  if (text.empty()) return;
  DateTime t;
  const Locale* matched = nullptr;
  if (!Locale::TryParseAnyDateTime(text, t, &matched)) {
    Log::Warning(field + ": \"" + text + "\" is not a time in any known regional format; treated as not set");
    text.clear();
    return;
  }
  // Locales are compared by address. A text the current one already reads stays exactly as it was.
  if (matched == &Locale::Current()) return;
  const std::string rewritten = Write(t);
  Log::Info(field + ": \"" + text + "\" was written in the " + std::string(matched->Name()) +
            " format; now \"" + rewritten + "\"");
  text = rewritten;
}

}  // namespace pawlish
