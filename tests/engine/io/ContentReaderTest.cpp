/*
 * Checks how a ContentReader walks a parsed JSON document and reports problems. Indexing by key or
 * position gives another reader that carries its path along, so a read that fails at the end of a
 * chain can still name the exact place. Strict reads return false and fill an error string,
 * lenient ones return a fallback, and integers too large for the type are read as the limit with a
 * line in the shared log.
 */
#include "engine/io/ContentReader.h"

#include <gtest/gtest.h>

namespace pawlish {

TEST(ContentReader, EveryValueKnowsWhereItIsEvenWhenAbsent) {
  const Json doc = Json::parse(R"({"stations": [{"name": "A"}, {"slots": [{"x": 1}, {"x": "left"}]}]})");
  const ContentReader file(doc, "salon.json");
  const ContentReader x = file["stations"][1]["slots"][1]["x"];
  EXPECT_TRUE(x.Exists());
  EXPECT_EQ(x.Path(), "stations[1].slots[1].x");
  std::string error;
  float value = 7.0f;
  EXPECT_FALSE(x.Read(value, error));
  EXPECT_EQ(x.Message(error), "salon.json: stations[1].slots[1].x: expected number, got string");
  EXPECT_FLOAT_EQ(value, 7.0f) << "a failed read leaves the target alone";

  // Past a missing key, through a non-object and past an array's end: absent, path kept.
  for (const ContentReader& absent : {file["pets"][0]["kind"], file["stations"][0]["name"]["x"], file["stations"][9]}) {
    SCOPED_TRACE(absent.Path());
    EXPECT_FALSE(absent.Exists());
    EXPECT_EQ(absent.Size(), 0u);
    EXPECT_FALSE(absent.Read(value, error));
    EXPECT_EQ(error, "expected number, got nothing");
  }
  EXPECT_EQ(file["stations"][9].Where(), "salon.json: stations[9]");
  EXPECT_EQ(file.Where(), "salon.json");
  // With no file name and a starting path, the place has no "file: " prefix and the key is joined
  // to that path with a dot.
  EXPECT_EQ(ContentReader(doc, {}, "gameData")["stations"].Where(), "gameData.stations");
}

TEST(ContentReader, StrictReadsSayWhatWasExpectedAndLenientOnesFallBack) {
  const Json doc = Json::parse(R"({"s": "text", "b": true, "i": 3, "f": 2.5, "big": 1e300, "pair": [1, 2.5],
                                   "short": [1], "mixed": [1, "2"]})");
  const ContentReader r(doc, "c.json");
  std::string error;
  // Lambdas without captures convert to plain function pointers, so reads into different target
  // types fit in one table.
  const struct {
    const char* key;
    bool (*read)(const ContentReader&, std::string&);
    const char* error;  // nullptr: reads
  } cases[] = {
      {"s", [](const ContentReader& v, std::string& e) { std::string s; return v.Read(s, e); }, nullptr},
      {"i", [](const ContentReader& v, std::string& e) { std::string s; return v.Read(s, e); }, "expected string, got number"},
      {"b", [](const ContentReader& v, std::string& e) { bool b; return v.Read(b, e); }, nullptr},
      {"i", [](const ContentReader& v, std::string& e) { bool b; return v.Read(b, e); }, "expected boolean, got number"},
      {"f", [](const ContentReader& v, std::string& e) { int i; return v.Read(i, e); }, "expected integer, got number"},
      {"big", [](const ContentReader& v, std::string& e) { float f; return v.Read(f, e); }, "expected finite number within range, got number"},
      {"pair", [](const ContentReader& v, std::string& e) { float x, y; return v.ReadPair(x, y, e); }, nullptr},
      {"short", [](const ContentReader& v, std::string& e) { float x, y; return v.ReadPair(x, y, e); }, "expected [x, y], got array"},
      {"mixed", [](const ContentReader& v, std::string& e) { float x, y; return v.ReadPair(x, y, e); }, "expected [x, y], got array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this, a successful row could still hold the message of the row before and fail the
    // empty-error check below.
    error.clear();
    EXPECT_EQ(c.read(r[c.key], error), c.error == nullptr);
    EXPECT_EQ(error, c.error ? c.error : "");
  }
  // The fallback's type decides what is read: 3 is an int and is returned, while text read as a
  // float, 1e300 beyond a float's range and a missing key each give the fallback.
  EXPECT_EQ(r["i"].Or(0), 3);
  EXPECT_FLOAT_EQ(r["s"].Or(1.5f), 1.5f);
  EXPECT_FLOAT_EQ(r["big"].Or(1.5f), 1.5f);
  EXPECT_EQ(r["none"].Or("fallback"), "fallback");
  EXPECT_TRUE(r["s"].Or(true));
}

TEST(ContentReader, SaturatedIntegersAreReportedAtTheirPlace) {
  Log::SetEchoToStderr(false);
  Log::Clear();
  const Json doc = Json::parse(R"({"levels": [{"time": 1e12}]})");
  std::string error;
  int time = 0;
  // Saturating counts as a successful read: 1e12 is above 2147483647, so the limit is stored, true
  // is returned and the notice goes to the log instead of the error string.
  EXPECT_TRUE(ContentReader(doc, "levels.json")["levels"][0]["time"].Read(time, error));
  EXPECT_EQ(time, INT32_MAX);
  EXPECT_TRUE(Log::Contains("levels.json: levels[0].time: "));
  EXPECT_TRUE(Log::Contains(" is outside the integer range; read as 2147483647"));
}

}  // namespace pawlish
