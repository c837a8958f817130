/*
 * Checks how tagged text is split into spans and which colour strings are understood. Expected
 * spans are spelled out where nesting matters, while a wider set of inputs is compared with
 * Text::StripTags, so parser and stripper have to agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/scene/Text.h"

namespace pawlish {
namespace {

const Color RED{1, 0, 0, 1};

TEST(RichTextTest, SpansCarryColourBoldSpritesAndBreaks) {
  // Colours nest: red returns after the inner </color> and ends at its own. #00FF0080 reads as
  // green 0xFF and alpha 0x80, the 128 / 255 expected below.
  const auto spans = ParseRichText("a<color=red>b<b>c</b><color=#00FF0080>d</color>e</color><br><sprite=2>f");
  ASSERT_EQ(spans.size(), 8u);
  EXPECT_EQ(spans[0], (RichSpan{"a", false, std::nullopt, -1, false}));
  EXPECT_EQ(spans[1], (RichSpan{"b", false, RED, -1, false}));
  EXPECT_EQ(spans[2], (RichSpan{"c", true, RED, -1, false}));
  EXPECT_EQ(spans[3].text, "d");
  EXPECT_NEAR(spans[3].color->g, 1.f, 1e-6f);
  EXPECT_NEAR(spans[3].color->a, 128 / 255.f, 1e-6f);
  EXPECT_EQ(spans[4], (RichSpan{"e", false, RED, -1, false})) << "the outer colour comes back";
  EXPECT_TRUE(spans[5].lineBreak);
  EXPECT_EQ(spans[6].sprite, 2);
  EXPECT_EQ(spans[7], (RichSpan{"f", false, std::nullopt, -1, false}));
}

TEST(RichTextTest, WhatIsDrawnReadsLikeThePlainText) {
  const char* cases[] = {
      "plain",
      "<color=red>3</color> lives",
      "1 < 2 and 3 > 2",
      "<unknown>kept</unknown>",
      "<i>dropped</i> <size=40>tags</size>",
      "two<br>lines\nand three",
      "<color=nonsense>x</color>y",
      "<b>unclosed",
      "<sprite=0> 250",
      "<COLOR=RED>upper</COLOR>",
  };
  for (const char* rich : cases) {
    std::string drawn;
    // A sprite span adds its own text here, so that has to match what StripTags leaves in the
    // tag's place.
    for (const RichSpan& span : ParseRichText(rich)) drawn += span.lineBreak ? "\n" : span.text;
    EXPECT_EQ(drawn, Text::StripTags(rich)) << rich;
  }
}

TEST(RichTextTest, ColourValues) {
  struct Case {
    const char* value;
    std::optional<Color> color;
  };
  // Short hex forms double each digit: #F008 has alpha 0x88. Five digits, a non-hex digit, an
  // unknown name and an empty value give no colour.
  const Case cases[] = {
      {"red", RED},
      {"White", Color{1, 1, 1, 1}},
      {"#FF0000", RED},
      {"#f00", RED},
      {"#00000000", Color{0, 0, 0, 0}},
      {"#F008", Color{1, 0, 0, 0x88 / 255.f}},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"crimson", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto color = ParseTagColor(c.value);
    ASSERT_EQ(color.has_value(), c.color.has_value()) << c.value;
    if (!color) continue;
    EXPECT_NEAR(color->r, c.color->r, 1e-6f) << c.value;
    EXPECT_NEAR(color->g, c.color->g, 1e-6f) << c.value;
    EXPECT_NEAR(color->b, c.color->b, 1e-6f) << c.value;
    EXPECT_NEAR(color->a, c.color->a, 1e-6f) << c.value;
  }
}

TEST(RichTextTest, UnreadableColourStillPairsWithItsClosingTag) {
  // The unreadable tag leaves red in force but still takes a nesting level, so the first </color>
  // closes it and c stays red.
  const auto spans = ParseRichText("<color=red>a<color=nonsense>b</color>c</color>d");
  ASSERT_EQ(spans.size(), 2u);  // a, b and c all red, so one span
  EXPECT_EQ(spans[0].text, "abc");
  EXPECT_EQ(spans[0].color, RED);
  EXPECT_EQ(spans[1].text, "d");
  EXPECT_FALSE(spans[1].color.has_value());
}

}  // namespace
}  // namespace pawlish
