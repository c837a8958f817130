#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Geometry.h"

namespace pawlish {

// A stretch of rich text with one style: text, an inline sprite, or a line break.
struct RichSpan {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // none: the Text's own colour
  int sprite = -1;             // "<sprite=N>"
  bool lineBreak = false;      // "<br>" or a newline

  bool operator==(const RichSpan&) const = default;
};

// Reads "<color=#RRGGBB>"/"<color=red>"…"</color>" (nested), "<b>"…"</b>", "<br>" and
// "<sprite=N>".  The other styling tags Text::StripTags knows are dropped; anything else,
// a lone "<" included, stays as text, so what is drawn matches PlainText().
std::vector<RichSpan> ParseRichText(std::string_view richText);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the names black, blue, green, orange,
// purple, red, white, yellow.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace pawlish
