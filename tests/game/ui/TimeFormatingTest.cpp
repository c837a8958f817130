// The countdown texts of the cards, the offers and the adverts.
#include <gtest/gtest.h>

#include "game/ui/TimeFormatingHelper.h"

namespace pawlish {
namespace {

// Runs tables of seconds through the four formatters and compares whole strings. The values sit at
// the edges where a text changes shape: just under a minute, an hour or a day, at zero and below
// it.
TEST(TimeFormatingTest, ClockTextsCutTheirFractions) {
  struct Case {
    float seconds;
    const char* ms;
    const char* hms;
    const char* cut;
  };
  // FormatMS lets minutes run past 59, so 3725 s reads 62:05. FormatHMS keeps its hours at zero,
  // while FormatCutHMS drops them below one hour.
  const Case cases[] = {
      {75.4f, "01:15", "00:01:15", "01:15"},
      {59.7f, "00:59", "00:00:59", "00:59"},
      {3725.f, "62:05", "01:02:05", "01:02:05"},
      {3599.9f, "59:59", "00:59:59", "59:59"},
      {0.f, "00:00", "00:00:00", "00:00"},
      {36000.f, "600:00", "10:00:00", "10:00:00"},
      {-60.f, "00:00", "00:00:00", "00:00"},  // run out a minute ago
      {-3725.f, "00:00", "00:00:00", "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeFormatingHelper::FormatMS(c.seconds), c.ms);
    EXPECT_EQ(TimeFormatingHelper::FormatHMS(c.seconds), c.hms);
    EXPECT_EQ(TimeFormatingHelper::FormatCutHMS(c.seconds), c.cut);
  }
}

TEST(TimeFormatingTest, SpansShowDaysOnlyFromOneDayOn) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 86399 is one second short of a day and stays in hours; 59 seconds over three days add no
  // minute.
  const Case cases[] = {
      {86400 + 3600 + 60 + 1, "1d : 1h : 1m"},
      {3700, "1h : 1m"},
      {-5, "0h : 0m"},
      {86399, "23h : 59m"},
      {86400, "1d : 0h : 0m"},
      {3 * 86400 + 59, "3d : 0h : 0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeFormatingHelper::FormatTimeSpan(c.seconds), c.text);
  }
}

}  // namespace
}  // namespace pawlish
