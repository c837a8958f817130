/*
 * Turns tagged text into a flat list of styled spans in one pass from left to right. ParseRichText
 * finds each tag, ReadTag splits it into name and value, and a Builder holds the open bold and
 * colour levels while it collects spans. Each character takes the style in force when it is
 * reached, so tags need not be closed or properly nested across kinds.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace pawlish {

namespace {

constexpr std::array<std::string_view, 9> IGNORED_TAGS = {"i",     "u",    "s",    "size",   "align",
                                                          "alpha", "mark", "font", "voffset"};

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr std::array<NamedColor, 8> COLOR_NAMES = {{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.627f, 0.125f, 0.941f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

struct Tag {
  bool closing = false;
  std::string name;
  std::string value;  // after '=', quotes removed
};

// The name runs to the first '=', space or slash, so "br", "br/" and "BR /" all give "br". A value
// is taken only when '=' directly follows the name: "sprite index=2" leaves it empty, which is why
// SpriteIndex reads the body itself.
Tag ReadTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const size_t end = body.find_first_of("= /");
  tag.name = Lower(body.substr(0, end));
  if (end != std::string_view::npos && body[end] == '=') {
    std::string_view value = body.substr(end + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    tag.value = std::string(value);
  }
  return tag;
}

// Sprite indices may be written "<sprite=2>" or "<sprite index=2>".
int SpriteIndex(std::string_view body) {
  // Searching from the end finds the number in both spellings. A missing, negative or partly
  // numeric index gives -1, the value RichSpan uses for no sprite.
  const size_t eq = body.rfind('=');
  if (eq == std::string_view::npos) return -1;
  std::string_view digits = body.substr(eq + 1);
  if (!digits.empty() && digits.front() == '"') digits = digits.substr(1, digits.size() >= 2 ? digits.size() - 2 : 0);
  int index = -1;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return ec == std::errc() && ptr == digits.data() + digits.size() && index >= 0 ? index : -1;
}

// Keeps the style as a bold counter and a stack of colours, and stamps it on spans as they are
// made. An empty optional on the stack is an open level that still draws in the Text's own colour.
class Builder {
 public:
  std::vector<RichSpan> spans;
  std::vector<std::optional<Color>> colors;
  int boldDepth = 0;

  void Char(char ch) {
    if (ch == '\n') {
      LineBreak();
      return;
    }
    // Characters join the last span while the style is unchanged. Same refuses line breaks and
    // sprites, so text after either starts a span of its own.
    if (spans.empty() || !Same(spans.back())) spans.push_back(Style());
    spans.back().text += ch;
  }
  void LineBreak() {
    RichSpan span;
    span.lineBreak = true;
    spans.push_back(span);
  }
  void Sprite(int index) {
    RichSpan span = Style();
    span.sprite = index;
    spans.push_back(span);
  }

 private:
  RichSpan Style() const {
    RichSpan span;
    span.bold = boldDepth > 0;
    if (!colors.empty()) span.color = colors.back();
    return span;
  }
  bool Same(const RichSpan& last) const {
    const RichSpan style = Style();
    return !last.lineBreak && last.sprite < 0 && last.bold == style.bold && last.color == style.color;
  }
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  if (value.empty()) return std::nullopt;
  if (value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Digits beyond the eighth are not looked at here; the switch on the length refuses such
    // values anyway.
    std::array<int, 8> d{};
    for (size_t i = 0; i < hex.size() && i < d.size(); ++i)
      if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return (d[i] * 16 + d[i + 1]) / 255.f; };
    // Multiplying by 17 doubles the digit, as f becomes ff: "#f80" gives 255, 136 and 0 before the
    // division, the same colour as "#ff8800".
    auto single = [&](size_t i) { return d[i] * 17 / 255.f; };
    switch (hex.size()) {
      case 3: return Color{single(0), single(1), single(2), 1};
      case 4: return Color{single(0), single(1), single(2), single(3)};
      case 6: return Color{pair(0), pair(2), pair(4), 1};
      case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
      default: return std::nullopt;
    }
  }
  const std::string name = Lower(value);
  for (const NamedColor& named : COLOR_NAMES)
    if (named.name == name) return named.color;
  return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view richText) {
  Builder b;
  size_t i = 0;
  while (i < richText.size()) {
    // With no '>' further on, close stays npos and the '<' is added as plain text.
    const size_t close = richText[i] == '<' ? richText.find('>', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      const std::string_view body = richText.substr(i + 1, close - i - 1);
      const Tag tag = ReadTag(body);
      bool known = true;
      if (tag.name == "br") {
        b.LineBreak();
      } else if (tag.name == "b") {
        // The floor at zero keeps a stray "</b>" from cancelling a "<b>" that comes later.
        b.boldDepth = std::max(0, b.boldDepth + (tag.closing ? -1 : 1));
      } else if (tag.name == "color") {
        // An unreadable colour still opens a level, so its closing tag pairs up.
        if (!tag.closing) {
          std::optional<Color> color = ParseTagColor(tag.value);
          // The unreadable level repeats the colour around it, so the text inside looks as if the
          // tag were absent.
          if (!color && !b.colors.empty()) color = b.colors.back();
          b.colors.push_back(color);
        }
        else if (!b.colors.empty())
          b.colors.pop_back();
      } else if (tag.name == "sprite") {
        if (!tag.closing) b.Sprite(SpriteIndex(body));
      } else {
        known = std::find(IGNORED_TAGS.begin(), IGNORED_TAGS.end(), tag.name) != IGNORED_TAGS.end();
      }
      if (known) {
        i = close + 1;
        continue;
      }
    }
    // For an unknown tag only the '<' is consumed here, and scanning resumes right after it. In
    // "<x<b>" the first two characters thus become text and the "<b>" still takes effect.
    b.Char(richText[i++]);
  }
  return b.spans;
}

}  // namespace pawlish
