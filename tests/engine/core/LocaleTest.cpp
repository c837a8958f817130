/*
 * Checks how locales write and read date-times, how one is picked from the environment, and how
 * text written under a different locale is still understood. Reading by one locale is strict,
 * while TryParseAnyDateTime starts with the current locale and then tries others in a fixed order.
 * The current locale and the environment are shared by the whole process, so the fixture saves
 * both and puts them back after each test.
 */
#include "engine/core/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pawlish {
namespace {

// Restores the locale in force and the locale variables of the environment.
class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : VARS) {
      // The text is copied because a later setenv may invalidate the pointer from getenv. An empty
      // optional means the variable was not set, which differs from set but empty.
      const char* v = std::getenv(var);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < VARS.size(); ++i) {
      if (saved_[i])
        setenv(VARS[i], saved_[i]->c_str(), 1);
      else
        unsetenv(VARS[i]);
    }
    Locale::SetCurrent(previous_);
  }
  // Null removes a variable and "" sets it to an empty string, so tests can tell the two apart.
  static void SetEnv(const char* lcAll, const char* lcTime, const char* lang) {
    const char* values[] = {lcAll, lcTime, lang};
    for (size_t i = 0; i < VARS.size(); ++i) {
      if (values[i])
        setenv(VARS[i], values[i], 1);
      else
        unsetenv(VARS[i]);
    }
  }
  // A reference must be returned even when the lookup fails, so the failure is recorded and the
  // invariant locale stands in. ASSERT_NE would not compile here, as it returns without a value.
  static const Locale& Named(const char* name) {
    const Locale* l = Locale::Find(name);
    EXPECT_NE(l, nullptr) << name;
    return l ? *l : Locale::Invariant();
  }

  // SetEnv lists its values in this order and saved_ uses the same indexes, so the three must
  // change together.
  static constexpr std::array<const char*, 3> VARS = {"LC_ALL", "LC_TIME", "LANG"};
  std::vector<std::optional<std::string>> saved_;
  // Initialised when the fixture is constructed, before a test body can call SetCurrent.
  const Locale& previous_ = Locale::Current();
};

TEST_F(LocaleTest, WritesTheGeneralPatternOfEachLocale) {
  struct Case {
    const char* locale;
    const char* morning;    // 2026-03-04 09:05:07
    const char* afternoon;  // 2026-12-23 23:59:59
  };
  const Case cases[] = {
      {"en-US", "3/4/2026 9:05:07 AM", "12/23/2026 11:59:59 PM"},
      {"en-GB", "04/03/2026 09:05:07", "23/12/2026 23:59:59"},
      {"fr-FR", "04/03/2026 09:05:07", "23/12/2026 23:59:59"},
      {"de-DE", "04.03.2026 09:05:07", "23.12.2026 23:59:59"},
      {"ja-JP", "2026/03/04 9:05:07", "2026/12/23 23:59:59"},
  };
  // The time is 09:05:07.75; the expected texts end in 07, so the fraction is cut off and not
  // rounded up to 08.
  const DateTime morning = DateTime::FromCivil(2026, 3, 4, 9, 5, 7).AddSeconds(0.75);  // fraction dropped
  const DateTime afternoon = DateTime::FromCivil(2026, 12, 23, 23, 59, 59);
  for (const Case& c : cases) {
    EXPECT_EQ(Named(c.locale).FormatDateTime(morning), c.morning) << c.locale;
    EXPECT_EQ(Named(c.locale).FormatDateTime(afternoon), c.afternoon) << c.locale;
  }
  EXPECT_EQ(Locale::Invariant().FormatDateTime(morning), "03/04/2026 09:05:07");
  // On the 12-hour clock hour 0 and hour 12 are both written as 12, and AM or PM alone tells them
  // apart.
  EXPECT_EQ(Named("en-US").FormatDateTime(DateTime::FromCivil(2026, 1, 1, 0, 30, 0)), "1/1/2026 12:30:00 AM");
  EXPECT_EQ(Named("en-US").FormatDateTime(DateTime::FromCivil(2026, 1, 1, 12, 30, 0)), "1/1/2026 12:30:00 PM");
}

TEST_F(LocaleTest, EveryLocaleReadsBackWhatItWrote) {
  // All of these fall on whole seconds, because the text has no fraction and the comparison after
  // reading back is exact.
  const DateTime times[] = {
      DateTime::FromCivil(1, 1, 1, 0, 0, 0),           // earliest representable
      DateTime::FromCivil(9999, 12, 31, 23, 59, 59),   // latest representable
      DateTime::FromCivil(2024, 2, 29, 12, 0, 0),      // noon on a leap day
      DateTime::FromCivil(2026, 7, 9, 0, 0, 1),        // just after midnight
      DateTime::FromCivil(2026, 11, 30, 13, 45, 30),
  };
  for (const Locale* l : Locale::Supported()) {
    for (DateTime t : times) {
      const std::string text = l->FormatDateTime(t);
      DateTime back;
      ASSERT_TRUE(l->TryParseDateTime(text, back)) << l->Name() << " " << text;
      EXPECT_EQ(back, t) << l->Name() << " " << text;
    }
  }
}

TEST_F(LocaleTest, ParsingIsExact) {
  struct Case {
    const char* locale;
    const char* text;
  };
  const Case bad[] = {
      {"en-US", ""},
      {"en-US", "3/4/2026 9:05:07"},         // no designator
      {"en-US", "3/4/2026 13:05:07 PM"},     // 12-hour clock
      {"en-US", "3/4/2026 0:05:07 AM"},
      {"en-US", "13/4/2026 9:05:07 AM"},     // month
      {"en-US", "2/29/2026 9:05:07 AM"},     // not a leap year
      {"en-US", "3/4/2026 9:05:07 AM junk"},
      {"en-US", "3/4/26 9:05:07 AM"},        // two-digit year
      {"en-GB", "4/3/2026 09:05:07"},        // padded fields need two digits
      {"en-GB", "31/04/2026 09:05:07"},
      {"en-GB", "04/03/2026 24:00:00"},
      {"en-GB", "04/03/2026 09:60:00"},
      {"de-DE", "04/03/2026 09:05:07"},      // wrong separator
      {"ja-JP", "2026/03/04 9:05"},
      {"invariant", "00/10/2026 10:00:00"},
  };
  for (const Case& c : bad) {
    const Locale& l = std::string(c.locale) == "invariant" ? Locale::Invariant() : Named(c.locale);
    // A known date is put in first, so that a parse which fails halfway and has already written
    // some fields would show.
    DateTime out = DateTime::FromCivil(2000, 1, 1);
    EXPECT_FALSE(l.TryParseDateTime(c.text, out)) << c.locale << " \"" << c.text << "\"";
    EXPECT_EQ(out, DateTime::FromCivil(2000, 1, 1)) << "a failed parse left its output alone";
  }
}

TEST_F(LocaleTest, DeviceLocaleComesFromTheEnvironment) {
  struct Case {
    const char *lcAll, *lcTime, *lang;
    const char* expected;
  };
  // The first variable that is not empty decides, in the order LC_ALL, LC_TIME, LANG. The part
  // from "." or "@" on is ignored and "_" becomes "-", so "fr_FR@euro" gives fr-FR. A name without
  // a supported locale gives the invariant one and does not fall through to the next variable.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de-DE"},
      {nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "ja-JP"},
      {"en_GB.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", "en-GB"},
      {"", "fr_FR@euro", "de_DE.UTF-8", "fr-FR"},  // empty counts as unset
      {nullptr, nullptr, "en_US", "en-US"},
      {nullptr, nullptr, "C.UTF-8", "invariant"},
      {nullptr, nullptr, "POSIX", "invariant"},
      {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "invariant"},  // unsupported wins over LANG, as POSIX says
      {nullptr, nullptr, nullptr, "invariant"},
  };
  for (const Case& c : cases) {
    SetEnv(c.lcAll, c.lcTime, c.lang);
    EXPECT_EQ(Locale::FromEnvironment().Name(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcTime ? c.lcTime : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST_F(LocaleTest, TextWrittenUnderAnotherLocaleStillReads) {
  // Day 23 cannot be a month, so every pair of locales must agree.
  const DateTime t = DateTime::FromCivil(2026, 12, 23, 8, 15, 0);
  for (const Locale* writer : Locale::Supported()) {
    const std::string text = writer->FormatDateTime(t);
    for (const Locale* reader : Locale::Supported()) {
      // The current locale is a preference, not a limit: en-GB writes "23/12/2026 08:15:00", which
      // en-US cannot read because 23 is no month, so another pattern has to take it.
      Locale::SetCurrent(*reader);
      DateTime back;
      ASSERT_TRUE(Locale::TryParseAnyDateTime(text, back)) << writer->Name() << " -> " << reader->Name();
      EXPECT_EQ(back, t) << writer->Name() << " -> " << reader->Name();
    }
  }
  Locale::SetCurrent(Named("en-US"));
  DateTime out;
  EXPECT_FALSE(Locale::TryParseAnyDateTime("yesterday", out));
  EXPECT_FALSE(Locale::TryParseAnyDateTime("", out));
}

TEST_F(LocaleTest, AmbiguousDayAndMonthPreferTheCurrentLocaleThenTheFixedOrder) {
  const char* text = "03/04/2026 10:00:00";  // 3 April (day first) or 4 March (month first)
  struct Case {
    const char* current;
    int month, day;
    const char* matchedBy;
  };
  // The current locale wins if its own pattern fits. de-DE wants dots and en-US wants AM or PM, so
  // neither fits this text, and en-GB reads it as day 3, month 4.
  const Case cases[] = {
      {"en-GB", 4, 3, "en-GB"},
      {"invariant", 3, 4, "invariant"},
      {"de-DE", 4, 3, "en-GB"},  // not its pattern: en-GB comes before the invariant one
      {"en-US", 4, 3, "en-GB"},
  };
  for (const Case& c : cases) {
    Locale::SetCurrent(std::string(c.current) == "invariant" ? Locale::Invariant() : Named(c.current));
    DateTime out;
    // Receives the locale whose pattern read the text, which need not be the current one.
    const Locale* matched = nullptr;
    ASSERT_TRUE(Locale::TryParseAnyDateTime(text, out, &matched)) << c.current;
    EXPECT_EQ(out.Civil().month, c.month) << c.current;
    EXPECT_EQ(out.Civil().day, c.day) << c.current;
    // Stops here on null, since the next line dereferences the pointer.
    ASSERT_NE(matched, nullptr);
    EXPECT_EQ(matched->Name(), c.matchedBy) << c.current;
  }
}

}  // namespace
}  // namespace pawlish
