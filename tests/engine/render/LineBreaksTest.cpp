#include "engine/render/LineBreaks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pawlish {
namespace {

// Ten units a letter and a space, so widths read off the text.
std::vector<WordWidth> Words(const std::string& text) {
  std::vector<WordWidth> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back({10.f * w.size(), 10.f * (w.size() + 1)});
  if (!words.empty()) words.back().full = words.back().word;
  return words;
}

// The paragraph as wrapped, lines joined by "|".
std::string Wrapped(const std::string& text, float width) {
  std::vector<std::string> split;
  std::istringstream in(text);
  for (std::string w; in >> w;) split.push_back(w);
  const std::vector<size_t> starts = BreakLines(Words(text), width);
  std::string out;
  for (size_t l = 0; l < starts.size(); ++l) {
    const size_t end = l + 1 < starts.size() ? starts[l + 1] : split.size();
    if (l > 0) out += "|";
    for (size_t i = starts[l]; i < end; ++i) out += (i > starts[l] ? " " : "") + split[i];
  }
  return out;
}

TEST(LineBreaksTest, LinesWrapToTheWidthWithoutLeavingAWordAlone) {
  struct Case {
    const char* text;
    float width;
    const char* lines;
  };
  const Case cases[] = {
      {"Speed up: every service takes less time", 1000, "Speed up: every service takes less time"},
      {"Speed up: every service takes less time", 0, "Speed up: every service takes less time"},
      // A greedy wrap leaves "time" alone; the lines even out instead.
      {"Speed up: every service takes less time", 350, "Speed up: every service|takes less time"},
      {"Double up: the level pays twice the coins", 370, "Double up: the level|pays twice the coins"},
      // Four lines stay four, the last one with company.
      {"one two three four five six seven", 120, "one two|three|four five|six seven"},
      // Nothing narrower helps: two words that never share a line.
      {"extraordinary word", 100, "extraordinary|word"},
      {"alone", 10, "alone"},
      {"", 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @ " + std::to_string(c.width));
    EXPECT_EQ(Wrapped(c.text, c.width), c.lines);
  }
}

// However the width falls, the wrap needs no more lines than the greedy one and no line is
// wider than the width (a single long word aside).
TEST(LineBreaksTest, EvenedLinesNeverAddALineOrOverflow) {
  const std::string text = "Double up: the level pays twice the coins you earn from every visitor";
  const std::vector<WordWidth> words = Words(text);
  for (float width = 60; width <= 800; width += 7) {
    SCOPED_TRACE(width);
    const std::vector<size_t> starts = BreakLines(words, width);
    size_t greedyLines = 1;
    float x = 0;
    for (const WordWidth& w : words) {
      if (x > 0 && x + w.word > width) {
        ++greedyLines;
        x = 0;
      }
      x += w.full;
    }
    EXPECT_EQ(starts.size(), greedyLines);
    for (size_t l = 0; l < starts.size(); ++l) {
      const size_t end = l + 1 < starts.size() ? starts[l + 1] : words.size();
      float line = 0;
      for (size_t i = starts[l]; i < end; ++i) line += i + 1 < end ? words[i].full : words[i].word;
      if (end - starts[l] > 1) {
        EXPECT_LE(line, width);
      }
    }
  }
}

}  // namespace
}  // namespace pawlish
