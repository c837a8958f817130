/*
 * Reduces rich text to plain text in one left-to-right pass, copying whatever is not a recognised
 * tag.
 */
#include "engine/scene/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pawlish {

namespace {

constexpr std::array<std::string_view, 12> STYLE_TAGS = {"color", "b",     "i",      "u",    "s",     "size",
                                                         "sprite", "align", "alpha", "mark", "font", "voffset"};

// The tag's name: after an optional '/', up to '=', ' ', '/' or the end.
std::string TagName(std::string_view body) {
  if (!body.empty() && body.front() == '/') body.remove_prefix(1);
  // Without a delimiter, end is npos and substr takes the whole rest; "color=red" gives "color",
  // "/b" gives "b".
  size_t end = body.find_first_of("= /");
  std::string name(body.substr(0, end));
  // The unsigned char cast matters because std::tolower is undefined for negative values, which
  // non-ASCII bytes can be.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

}  // namespace

std::string Text::StripTags(std::string_view richText) {
  std::string plain;
  plain.reserve(richText.size());
  size_t i = 0;
  while (i < richText.size()) {
    size_t close = richText[i] == '<' ? richText.find('>', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      std::string name = TagName(richText.substr(i + 1, close - i - 1));
      if (name == "br") {
        plain += '\n';
        i = close + 1;
        continue;
      }
      if (std::find(STYLE_TAGS.begin(), STYLE_TAGS.end(), name) != STYLE_TAGS.end()) {
        i = close + 1;
        continue;
      }
    }
    // An unknown tag loses only its '<' to this step, so scanning resumes inside it: "<x<b>"
    // becomes "<x".
    plain += richText[i++];
  }
  return plain;
}

}  // namespace pawlish
