#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

enum class TextAlignment { Left, Center, Right };

// A text run.  `text` keeps rich-text tags verbatim ("<color=red>3</color>", "<sprite=2>",
// "<br>") because what a view shows is compared as written; the renderer interprets them.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 36.f;
  Color color;
  TextAlignment alignment = TextAlignment::Center;

  // The text as read, without tags: "<br>" becomes a newline, sprites and styling vanish.
  std::string PlainText() const { return StripTags(text); }
  // Only known tags are removed, so a lone "<" in "a < b" stays.
  static std::string StripTags(std::string_view richText);
};

}  // namespace pawlish
