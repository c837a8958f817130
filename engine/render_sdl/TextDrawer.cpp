/*
 * Lays out rich text and adds it to a draw list as textured quads. Draw picks a font size in
 * pixels, takes a layout from GetLayout, and for each piece adds either an icon from the picture
 * cache or a run of text from GetRun. Layouts and baked runs are both cached by a string key and
 * stamped with the frame that last used them; EndFrame drops the ones left unused. Layout
 * positions are in font pixels with y down, and Draw scales them into the rect's units with y up.
 */
#include "engine/render_sdl/TextDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/render/DrawList.h"
#include "engine/render/LineBreaks.h"
#include "engine/render_sdl/FontLibrary.h"
#include "engine/render/RasterSizer.h"
#include "engine/render/RichText.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/TextStyle.h"

namespace pawlish {

namespace {

// Together these drop an entry between 181 and 240 frames after its last use: the age must exceed
// 180, and it is only looked at every 60 frames.
constexpr long EVICT_AFTER_FRAMES = 180;
constexpr long EVICT_EVERY_FRAMES = 60;

float Measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  // Empty text and a failed measurement both count as width 0, so layout carries on.
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

uint64_t Key(const Text& text) {
  const ObjectHandle h = text.Handle();
  return (uint64_t(h.index) << 32) | h.generation;
}

struct Token {
  std::string text;  // a word and the spaces after it
  // Length in bytes without the trailing spaces, so that a word can be tested against the line's
  // width without them.
  size_t wordLength = 0;
  bool bold = false;
  std::optional<Color> color;
  int sprite = -1;
  bool lineBreak = false;
};

// Icons never merge, not even with each other, since each needs its own quad. Two tokens without a
// colour of their own count as equal.
bool SameStyle(const Token& a, const Token& b) {
  return a.sprite < 0 && b.sprite < 0 && a.bold == b.bold && a.color == b.color;
}

// Cuts text spans into words that keep the spaces after them: "Hi  you " gives "Hi  " with a word
// length of 2 and "you " with 3. Leading spaces form a token of word length 0. A span's end also
// ends the token, even in the middle of a word.
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans, bool allBold) {
  std::vector<Token> tokens;
  for (const RichSpan& span : spans) {
    Token base;
    base.bold = allBold || span.bold;
    base.color = span.color;
    // A line break or an icon becomes one token of its own, and the span's text is not looked at.
    if (span.lineBreak || span.sprite >= 0) {
      base.lineBreak = span.lineBreak;
      base.sprite = span.sprite;
      tokens.push_back(base);
      continue;
    }
    size_t i = 0;
    while (i < span.text.size()) {
      Token t = base;
      size_t wordEnd = span.text.find(' ', i);
      if (wordEnd == std::string::npos) wordEnd = span.text.size();
      size_t end = span.text.find_first_not_of(' ', wordEnd);
      if (end == std::string::npos) end = span.text.size();
      t.text = span.text.substr(i, end - i);
      t.wordLength = wordEnd - i;
      tokens.push_back(std::move(t));
      i = end;
    }
  }
  return tokens;
}

}  // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer, FontLibrary& fonts, TextureCache& pictures, RasterSizer& sizer)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures), sizer_(sizer) {}

// Destroys textures, so the SDL_Renderer must still exist at this point.
TextDrawer::~TextDrawer() { Clear(); }

TextDrawer::Layout TextDrawer::Build(const std::string& richText, bool bold, int pixels, float maxWidth,
                                     TextAlignment alignment) {
  Layout layout;
  TTF_Font* regular = fonts_.Get(false, pixels);
  TTF_Font* heavy = fonts_.Get(true, pixels);
  // Without both fonts the layout stays empty, and Draw then returns without drawing.
  if (!regular || !heavy) return layout;
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(regular));
  const float glyphHeight = static_cast<float>(TTF_FontHeight(regular));

  // Each paragraph (up to a line break) wraps on its own.
  std::vector<std::vector<Token>> lines;
  std::vector<Token> paragraph;
  std::vector<WordWidth> wordWidths;
  auto wrap = [&] {
    // Each start is the index of a line's first token, and a line runs up to the next start:
    // starts 0 and 3 with five tokens give tokens 0 to 2 and 3 to 4.
    const std::vector<size_t> starts = BreakLines(wordWidths, maxWidth);
    for (size_t l = 0; l < starts.size(); ++l) {
      const size_t end = l + 1 < starts.size() ? starts[l + 1] : paragraph.size();
      lines.emplace_back(std::make_move_iterator(paragraph.begin() + static_cast<std::ptrdiff_t>(starts[l])),
                         std::make_move_iterator(paragraph.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    // The tokens have been moved out, and the next paragraph's indices must begin at 0 again in
    // both lists.
    paragraph.clear();
    wordWidths.clear();
  };
  for (Token& t : Tokenize(ParseRichText(richText), bold)) {
    if (t.lineBreak) {
      wrap();
      continue;
    }
    TTF_Font* font = t.bold ? heavy : regular;
    // An icon takes a square as high as the font. For text, the first width leaves out the
    // trailing spaces and the second includes them.
    const float word = t.sprite >= 0 ? glyphHeight : Measure(font, t.text.substr(0, t.wordLength));
    const float full = t.sprite >= 0 ? glyphHeight : Measure(font, t.text);
    wordWidths.push_back({word, full});
    paragraph.push_back(std::move(t));
  }
  // The last paragraph has no line break after it to trigger this.
  wrap();

  // Merge each line into runs of one style; trailing spaces take no room.
  std::vector<std::vector<Piece>> pieces;
  std::vector<float> widths;
  for (auto& line : lines) {
    std::vector<Piece> row;
    for (size_t i = 0; i < line.size(); ++i) {
      // Words of one style become one run, which means one texture and one quad instead of one per
      // word.
      if (i > 0 && SameStyle(line[i - 1], line[i])) {
        row.back().run += line[i].text;
        continue;
      }
      Piece p;
      p.run = line[i].text;
      p.bold = line[i].bold;
      p.color = line[i].color;
      p.sprite = line[i].sprite;
      row.push_back(std::move(p));
    }
    if (!row.empty() && row.back().sprite < 0) {
      const size_t end = row.back().run.find_last_not_of(' ');
      // A run of nothing but spaces becomes empty. Only the last run of the line is trimmed, so
      // spaces between styles keep their room.
      row.back().run.erase(end == std::string::npos ? 0 : end + 1);
    }
    float lineWidth = 0;
    for (Piece& p : row) {
      p.x = lineWidth;
      // Measured again on the merged and trimmed text, so the spaces cut from the line's end do
      // not push centred or right-aligned lines aside.
      p.width = p.sprite >= 0 ? glyphHeight : Measure(p.bold ? heavy : regular, p.run);
      p.height = glyphHeight;
      lineWidth += p.width;
    }
    widths.push_back(lineWidth);
    pieces.push_back(std::move(row));
  }
  layout.width = *std::max_element(widths.begin(), widths.end());
  // The last line adds its glyph height rather than a full line skip: three lines with a skip of
  // 24 and a height of 22 make 70.
  layout.height = (static_cast<float>(lines.size()) - 1) * lineSkip + glyphHeight;
  const float align = alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Center ? 0.5f : 1.f;
  for (size_t l = 0; l < pieces.size(); ++l) {
    const float shift = std::floor((layout.width - widths[l]) * align);
    for (Piece& p : pieces[l]) {
      p.x += shift;
      p.y = static_cast<float>(l) * lineSkip;
      // Empty runs are dropped here, but their line has already been counted in the height, so
      // blank lines keep their space.
      if (p.sprite >= 0 || !p.run.empty()) layout.pieces.push_back(std::move(p));
    }
  }
  return layout;
}

const TextDrawer::Layout& TextDrawer::GetLayout(const std::string& richText, bool bold, int pixels, float maxWidth,
                                                TextAlignment alignment) {
  // The text comes last because it may itself contain the separator. Widths count in whole pixels,
  // in the key and in Build alike, so 200.2 and 200.7 share one layout.
  std::string key = std::to_string(pixels) + '|' + std::to_string(static_cast<int>(maxWidth)) + '|' +
                    (bold ? 'B' : 'R') + std::to_string(static_cast<int>(alignment)) + '|' + richText;
  auto it = layouts_.find(key);
  if (it == layouts_.end())
    it = layouts_.emplace(std::move(key), Build(richText, bold, pixels, std::floor(maxWidth), alignment)).first;
  // Stamped on every use, hit or miss, which is what holds off eviction in EndFrame.
  it->second.lastUsed = frame_;
  return it->second;
}

// The glyphs are rendered in white. Without effects they stay white and the quad's vertex colour
// tints them; with effects the shadow, outline and fill colours are painted into the picture. On
// failure the returned run has a null texture.
TextDrawer::Run TextDrawer::Bake(const std::string& run, bool bold, int pixels, const Effects* effects) {
  Run made;
  TTF_Font* font = fonts_.Get(bold, pixels);
  SDL_Surface* fill = font ? TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!fill) return made;
  SDL_Surface* result = fill;
  if (effects) {
    const int o = effects->outline;
    TTF_Font* outlined = o > 0 ? fonts_.Get(bold, pixels, o) : nullptr;
    SDL_Surface* outline = outlined ? TTF_RenderUTF8_Blended(outlined, run.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // The shadow has the outer shape: the outline when there is one.
    SDL_Surface* shape = outline ? outline : fill;
    // An outlined glyph is larger by the outline on every side, so it starts that far up and to
    // the left of the plain one.
    const int shapeX = outline ? -o : 0, shapeY = outline ? -o : 0;
    const int sx = effects->shadowX, sy = effects->shadowY;
    // The picture must hold the shape and its shadow wherever that falls. With an outline of 2, a
    // shadow at (3, 4) and an outlined shape of 44 by 24, x runs from -2 to 45 and y from -2 to
    // 26, giving 47 by 28.
    const int minX = std::min(shapeX, shapeX + sx), minY = std::min(shapeY, shapeY + sy);
    const int maxX = std::max(shapeX, shapeX + sx) + shape->w, maxY = std::max(shapeY, shapeY + sy) + shape->h;
    result = SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_RGBA32);
    if (result) {
      auto layer = [&](SDL_Surface* src, int x, int y, Color c) {
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        // The same surface can be drawn twice, first as the shadow and then as itself, so colour
        // and alpha are set on every call.
        SDL_SetSurfaceColorMod(src, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetSurfaceAlphaMod(src, channel(c.a));
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        // Positions are relative to the plain glyphs' corner; subtracting the minimum moves them
        // into the new surface, where no coordinate is negative.
        SDL_Rect at{x - minX, y - minY, src->w, src->h};
        SDL_BlitSurface(src, nullptr, result, &at);
      };
      // Painted from back to front: shadow, outline, fill. A shadow without an offset is left out.
      if (sx != 0 || sy != 0) layer(shape, shapeX + sx, shapeY + sy, effects->shadowColor);
      if (outline) layer(outline, -o, -o, effects->outlineColor);
      // Always opaque, because Draw applies the text's alpha to the finished picture; the layers
      // then fade as one.
      layer(fill, 0, 0, Color{effects->fill.r, effects->fill.g, effects->fill.b, 1});
      // Tells Draw how far the picture's corner lies from the plain glyphs' corner, here zero or
      // negative.
      made.dx = static_cast<float>(minX);
      made.dy = static_cast<float>(minY);
    }
    if (outline) SDL_FreeSurface(outline);
    // From here result is a separate surface. Without effects it is fill itself, which is freed
    // after the upload below, so each surface is freed once.
    SDL_FreeSurface(fill);
    if (!result) return made;
  }
  made.texture = {SDL_CreateTextureFromSurface(renderer_, result), result->w, result->h};
  // Clear does not reset this count, so it only rises in this code.
  ++made_;
  SDL_FreeSurface(result);
  if (made.texture.texture) {
    SDL_SetTextureBlendMode(made.texture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.texture, SDL_ScaleModeLinear);
  }
  return made;
}

// The key holds everything that changes the baked pixels. Plain "Hi" at 32 pixels is "32R|Hi";
// with a white fill, a black outline of 2 and a half-transparent black shadow at (3, 4) it is
// "32Rffffffff|2000000ff|3,400000080|Hi".
const TextDrawer::Run* TextDrawer::GetRun(const std::string& run, bool bold, int pixels, const Effects* effects) {
  std::string key = std::to_string(pixels) + (bold ? 'B' : 'R');
  if (effects) {
    auto hex = [&](Color c) {
      // Eight hex digits and the terminating zero fit, as each channel is clamped to 255 and so
      // takes two digits.
      char buffer[10];
      auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
      std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
      key += buffer;
    };
    hex({effects->fill.r, effects->fill.g, effects->fill.b, 1});
    key += '|' + std::to_string(effects->outline);
    hex(effects->outlineColor);
    key += '|' + std::to_string(effects->shadowX) + ',' + std::to_string(effects->shadowY);
    hex(effects->shadowColor);
  }
  key += '|' + run;
  auto it = runs_.find(key);
  // A failed bake is stored as well, so it is not tried again each frame while the entry stays in
  // use.
  if (it == runs_.end()) it = runs_.emplace(std::move(key), Bake(run, bold, pixels, effects)).first;
  it->second.lastUsed = frame_;
  return it->second.texture.texture ? &it->second : nullptr;
}

void TextDrawer::Draw(const Text& text, const TextStyle* style, const Placement& placement, DrawList& out) {
  const float alpha = text.color.a * placement.opacity;
  const float pxPerUnit = placement.RectPixelScale();
  if (text.text.empty() || alpha <= 0.f || text.fontSize <= 0.f || pxPerUnit <= 0.f) return;
  const float pixels = text.fontSize * pxPerUnit;
  if (pixels < 1.f) return;
  const int fontPixels = sizer_.Choose(Key(text), pixels, pixels).width;
  // With a font size of 24 units and 36 font pixels this is two thirds. Multiplying by k turns
  // layout pixels into rect units, dividing goes the other way.
  const float k = text.fontSize / static_cast<float>(fontPixels);  // rect units per layout pixel

  const bool boxed = placement.rectMax.x > placement.rectMin.x;
  const Layout& layout = GetLayout(text.text, style && style->bold, fontPixels,
                                   boxed ? (placement.rectMax.x - placement.rectMin.x) / k : 0.f, text.alignment);
  if (layout.pieces.empty()) return;

  const float align = text.alignment == TextAlignment::Left ? 0.f : text.alignment == TextAlignment::Center ? 0.5f : 1.f;
  const Vec2 center = (placement.rectMin + placement.rectMax) * 0.5f;
  // A rect without width acts as a point: left-aligned text starts at it, centred text straddles
  // it and right-aligned text ends at it.
  const float boxLeft = boxed ? placement.rectMin.x : center.x;
  const float boxWidth = boxed ? placement.rectMax.x - placement.rectMin.x : 0.f;
  const float left = boxLeft + (boxWidth - layout.width * k) * align;
  // Centres the block vertically; y points up in the rect, so the top is the centre plus half the
  // height.
  const float top = center.y + layout.height * k * 0.5f;
  const Transform2D& m = placement.rectToScreen;
  auto quad = [&](SDL_Texture* texture, float x, float y, float w, float h, Color color) {
    const float x0 = left + x * k, x1 = x0 + w * k;
    const float y0 = top - y * k, y1 = y0 - h * k;
    out.AddQuad(texture,
                {m.TransformPoint({x0, y0}), m.TransformPoint({x1, y0}), m.TransformPoint({x1, y1}),
                 m.TransformPoint({x0, y1})},
                {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, color);
  };

  Effects effects;
  bool styled = false;
  if (style) {
    // Style lengths are in rect units and are baked in font pixels: at k = 0.5 an outline of 2
    // becomes 4.
    effects.outline = static_cast<int>(std::lround(style->outlineWidth / k));
    effects.outlineColor = style->outlineColor;
    effects.shadowX = static_cast<int>(std::lround(style->shadowOffset.x / k));
    // Negated because y points up in the style but down in a surface.
    effects.shadowY = static_cast<int>(std::lround(-style->shadowOffset.y / k));
    effects.shadowColor = style->shadowColor;
    // If every effect rounds to zero pixels the plain run is used, which can be shared between
    // colours.
    styled = effects.outline > 0 || effects.shadowX != 0 || effects.shadowY != 0;
  }
  for (const Piece& p : layout.pieces) {
    if (p.sprite >= 0) {
      // The icon is skipped but its place stays empty, since the layout does not know which
      // sprites a style has.
      if (!style || p.sprite >= static_cast<int>(style->sprites.size())) continue;
      const int side = std::max(1, static_cast<int>(p.height));
      if (auto* icon = pictures_.Get(style->sprites[static_cast<size_t>(p.sprite)], side, side))
        quad(icon->texture, p.x, p.y, p.width, p.height, Color{1, 1, 1, alpha});
      continue;
    }
    Color color = p.color.value_or(text.color);
    // The text's own alpha is already in `alpha`, so only a span's colour brings in another
    // factor: 0.8 text alpha, 0.5 opacity and a span alpha of 0.5 give 0.2.
    color.a = (p.color ? p.color->a : 1.f) * alpha;
    effects.fill = color;
    const Run* run = GetRun(p.run, p.bold, fontPixels, styled ? &effects : nullptr);
    if (!run) continue;
    if (styled) color = {1, 1, 1, color.a};  // the colours are in the picture
    // Uses the texture's size rather than the piece's, because outline and shadow make the picture
    // larger than the measured text.
    quad(run->texture.texture, p.x + run->dx, p.y + run->dy, static_cast<float>(run->texture.width),
         static_cast<float>(run->texture.height), color);
  }
}

// Layouts can stay: they hold only text, styles and positions, not textures.
void TextDrawer::Clear() {
  for (auto& [key, run] : runs_) SDL_DestroyTexture(run.texture.texture);
  runs_.clear();
}

void TextDrawer::EndFrame() {
  ++frame_;
  if (frame_ % EVICT_EVERY_FRAMES != 0) return;
  std::erase_if(layouts_, [&](const auto& e) { return frame_ - e.second.lastUsed > EVICT_AFTER_FRAMES; });
  // The texture is destroyed just before its entry goes; the map does not do that on its own.
  std::erase_if(runs_, [&](auto& e) {
    if (frame_ - e.second.lastUsed <= EVICT_AFTER_FRAMES) return false;
    SDL_DestroyTexture(e.second.texture.texture);
    return true;
  });
}

}  // namespace pawlish
