/*
 * Checks the conversion between calendar fields and DateTime in both directions, along with
 * weekdays, hour arithmetic and ISO text.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace pawlish {

TEST(DateTime, CivilRoundTripAndArithmetic) {
  struct Case { int y, mo, d, h, mi, s; int weekday; };
  // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. The 1969 case lies an hour
  // before 1970, where rounding towards zero would give the wrong day.
  for (Case c : {Case{1970, 1, 1, 0, 0, 0, 4}, Case{2026, 12, 23, 10, 0, 0, 3}, Case{2024, 2, 29, 23, 59, 59, 4},
                 Case{1969, 12, 31, 23, 0, 0, 3}}) {
    DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    CivilTime back = t.Civil();
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.mo);
    EXPECT_EQ(back.day, c.d);
    EXPECT_EQ(back.hour, c.h);
    EXPECT_EQ(back.second, c.s);
    EXPECT_EQ(t.DayOfWeek(), c.weekday);
  }
  // One added hour has to carry through day, month and year.
  DateTime a = DateTime::FromCivil(2026, 12, 31, 23, 30, 0);
  EXPECT_EQ(a.AddHours(1).Iso(), "2027-01-01T00:30:00");
  EXPECT_DOUBLE_EQ(a.AddHours(1).SecondsSince(a), 3600.0);
}

TEST(DateTime, ParseIso) {
  DateTime t;
  ASSERT_TRUE(DateTime::ParseIso("2026-12-23T10:00:00", t));
  EXPECT_EQ(t.Iso(), "2026-12-23T10:00:00");
  ASSERT_TRUE(DateTime::ParseIso("2026-12-23T10:05", t));
  EXPECT_EQ(t.Iso(), "2026-12-23T10:05:00");
  // Seconds may be left out, but a date without a time, month 13 or trailing text is refused.
  for (const char* bad : {"", "2026-12-23", "2026-13-01T00:00:00", "2026-12-23T10:00:00Zjunk", "yesterday"})
    EXPECT_FALSE(DateTime::ParseIso(bad, t)) << bad;
}

}  // namespace pawlish
