/*
 * Checks that plain structs are written to JSON and overwritten from it through their Fields
 * template, which hands each key and member to a visitor. Reading goes field by field into an
 * object that already holds values, so whatever the document lacks or gets wrong leaves the
 * earlier value in place and the rest is still read. Problems are reported through the shared log,
 * which the tests clear before checking it. ParseJson guards the step before that by refusing
 * documents nested too deeply.
 */
#include "engine/io/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pawlish {
namespace {
// Stored in JSON by number, so these values are part of the format: Green is written as 1, and 2
// reads back as Blue.
enum class Colour { Red = 0, Green = 1, Blue = 2 };
struct Inner {
  int count = 1;
  std::string label = "x";
  template <class V> void Fields(V& v) { v("count", count); v("label", label); }
};
struct Outer {
  float speed = 2.5f;
  bool on = true;
  Colour colour = Colour::Green;
  std::vector<int> numbers{1, 2};
  Inner inner;
  std::vector<Inner> list;
  template <class V> void Fields(V& v) {
    // The order of these calls is the key order of the output, and the strings are the JSON keys;
    // the member names themselves play no part.
    v("speed", speed); v("on", on); v("colour", colour); v("numbers", numbers); v("inner", inner); v("list", list);
  }
};
}  // namespace

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithEnumsAsIntegers) {
  Outer o;
  o.list.push_back(Inner{3, "y"});
  EXPECT_EQ(WriteRecord(o).dump(),
            R"({"speed":2.5,"on":true,"colour":1,"numbers":[1,2],"inner":{"count":1,"label":"x"},"list":[{"count":3,"label":"y"}]})");
}

TEST(JsonRecord, OverwriteKeepsAbsentIgnoresUnknownAndSkipsWrongTypes) {
  Log::SetEchoToStderr(false);
  Log::Clear();
  Outer o;
  auto j = Json::parse(R"({"speed":"fast","colour":2,"numbers":[5,"six"],"inner":{"label":"z","count":true},
                          "list":[{"count":9}],"unknown":42})");
  OverwriteRecord(o, j, "outer");
  EXPECT_FLOAT_EQ(o.speed, 2.5f);  // wrong type skipped
  EXPECT_TRUE(o.on);               // absent kept
  EXPECT_EQ(o.colour, Colour::Blue);
  EXPECT_EQ(o.numbers, (std::vector<int>{1, 2}));  // one bad element rejects the list whole
  EXPECT_EQ(o.inner.label, "z");
  // A boolean is not taken as a number, and the refused count does not stop its neighbour label
  // from being read.
  EXPECT_EQ(o.inner.count, 1);
  ASSERT_EQ(o.list.size(), 1u);
  EXPECT_EQ(o.list[0].count, 9);
  EXPECT_EQ(o.list[0].label, "x");  // new list entries start from defaults
  EXPECT_TRUE(Log::Contains("outer.speed: expected number, got string"));
  EXPECT_TRUE(Log::Contains("outer.inner.count"));
  EXPECT_TRUE(Log::Contains("outer.numbers"));
}

TEST(JsonRecord, IntegralFloatsReadAsIntegersAndGarbageParsesToNothing) {
  Inner in;
  // A decimal point is no obstacle when the value is whole; 0.5 for the same kind of field is
  // refused in the range test below.
  OverwriteRecord(in, Json::parse(R"({"count":4.0})"));
  EXPECT_EQ(in.count, 4);
  EXPECT_FALSE(ParseJson("{not json").has_value());
  EXPECT_TRUE(ParseJson("[1]").has_value());
}

TEST(JsonRecord, DocumentsNestedPastTheLimitAreRefusedWithAWarning) {
  Log::SetEchoToStderr(false);
  // Puts depth copies of open and of close around a 1: nested(2, "[", "]") is [[1]].
  auto nested = [](int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  struct Case {
    std::string text;
    bool parses;
  };
  // Arrays and objects count towards one limit. With the 256 levels named in the message, the
  // mixed case has 256 / 2 + 1 = 129 pairs, 258 levels, although neither kind alone passes the
  // limit.
  const Case cases[] = {
      {nested(MAX_JSON_DEPTH, "[", "]"), true},
      {nested(MAX_JSON_DEPTH, "{\"a\":", "}"), true},
      {nested(MAX_JSON_DEPTH + 1, "[", "]"), false},
      {nested(MAX_JSON_DEPTH / 2 + 1, "[{\"a\":", "}]"), false},
      {nested(90000, "[", "]"), false},
      {"[\"" + std::string(90000, '[') + "\"]", true},          // brackets in a string are text
      {"[\"\\\"" + std::string(90000, '{') + "\"]", true},   // so are those after an escaped quote
      {std::string(90000, '[') + "\"]", false},                 // unterminated: refused before the parse
  };
  for (const auto& c : cases) {
    Log::Clear();
    std::string error;
    // Some texts run to 180,000 characters, so a failure prints just the first 40.
    EXPECT_EQ(ParseJson(c.text, &error).has_value(), c.parses) << c.text.substr(0, 40);
    EXPECT_EQ(Log::Contains("nested deeper than 256 levels; refused"), !c.parses) << c.text.substr(0, 40);
    if (!c.parses) {
      EXPECT_EQ(error, "nested deeper than 256 levels");
    }
  }
}

}  // namespace pawlish

namespace pawlish {
namespace {
// The defaults differ from the values in the documents, so a field that was kept can be told from
// one that was read.
struct Numbers {
  int count = 7;
  Colour colour = Colour::Green;
  float speed = 2.5f;
  template <class V> void Fields(V& v) { v("count", count); v("colour", colour); v("speed", speed); }
};
}  // namespace

// Numbers the field cannot hold never wrap or reach an undefined conversion: whole numbers
// saturate at the type's end with a warning, a float beyond range keeps the previous value.
TEST(JsonRecord, NumbersOutsideTheFieldsTypeSaturateOrAreRefused) {
  Log::SetEchoToStderr(false);
  // Each document sets a single field, so the other two columns must show the defaults. The colour
  // row is 2^32 + 2: cut to 32 bits it would pass as Blue, but it has to end at INT32_MAX, a value
  // without an enumerator. For speed, 3e38 still fits below a float's limit of about 3.4e38, while
  // -1e39 does not. A null logged means the log must stay empty.
  const struct {
    const char* document;
    int count;
    Colour colour;
    float speed;
    const char* logged;
  } cases[] = {
      {R"({"count": 2147483648})", INT32_MAX, Colour::Green, 2.5f, "record.count: 2147483648 is outside the integer range; read as 2147483647"},
      {R"({"count": -2147483649})", INT32_MIN, Colour::Green, 2.5f, "read as -2147483648"},
      {R"({"count": 18446744073709551615})", INT32_MAX, Colour::Green, 2.5f, "read as 2147483647"},
      {R"({"count": 1e300})", INT32_MAX, Colour::Green, 2.5f, "read as 2147483647"},
      {R"({"count": -1e300})", INT32_MIN, Colour::Green, 2.5f, "read as -2147483648"},
      {R"({"count": 2147483647.0})", INT32_MAX, Colour::Green, 2.5f, nullptr},
      {R"({"count": 0.5})", 7, Colour::Green, 2.5f, "record.count: expected integer"},
      {R"({"colour": 4294967298})", 7, static_cast<Colour>(INT32_MAX), 2.5f, "record.colour: 4294967298 is outside"},
      {R"({"speed": 1e300})", 7, Colour::Green, 2.5f, "record.speed: expected finite number within range"},
      {R"({"speed": -1e39})", 7, Colour::Green, 2.5f, "record.speed: expected finite number within range"},
      {R"({"speed": 3e38})", 7, Colour::Green, 3e38f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    Log::Clear();
    Numbers n;
    // No name is passed here, so the logged paths begin with the default "record".
    OverwriteRecord(n, Json::parse(c.document));
    EXPECT_EQ(n.count, c.count);
    EXPECT_EQ(n.colour, c.colour);
    EXPECT_EQ(n.speed, c.speed);
    if (c.logged)
      EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Texts().empty() ? "" : Log::Texts().front());
    else
      EXPECT_TRUE(Log::Texts().empty());
  }
}

}  // namespace pawlish
