#include "engine/io/ParsedFileMemo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace pawlish {
namespace {

struct Parser {
  int calls = 0;
  int operator()(const std::string& text) {
    ++calls;
    if (text.empty()) Log::Warning("empty document");
    return static_cast<int>(text.size());
  }
};

TEST(ParsedFileMemo, ReusesAResultOnlyForTheSameTextAndWritesItsLogLinesEachTime) {
  Log::SetEchoToStderr(false);
  Log::Clear();
  ParsedFileMemo<int> memo;
  Parser parse;
  struct Case {
    std::string key, text;
    int result, parses, warnings;
  };
  const Case cases[] = {
      {"a.json", "", 0, 1, 1},
      {"a.json", "", 0, 1, 2},      // reused: no parse, its warning again
      {"a.json", "xy", 2, 2, 2},    // the file changed: parsed again
      {"b.json", "xy", 2, 3, 2},    // another file with the same text is its own
      {"a.json", "xy", 2, 3, 2},
      {"a.json", "yx", 2, 4, 2},    // same size, other bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(memo.Get(c.key, c.text, [&](const std::string& t) { return parse(t); }), c.result) << c.key << " " << c.text;
    EXPECT_EQ(parse.calls, c.parses) << c.key << " " << c.text;
    EXPECT_EQ(Log::Lines().size(), static_cast<size_t>(c.warnings)) << c.key << " " << c.text;
  }
}

}  // namespace
}  // namespace pawlish
