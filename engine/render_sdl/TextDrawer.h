#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render_sdl/TextureCache.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Text.h"

namespace pawlish {

class DrawList;
class FontLibrary;
class RasterSizer;
class TextStyle;
struct Placement;

// Lays out rich text and draws it as cached runs: one white texture per run of one style and
// size, tinted by its vertices, so a colour change or fade costs nothing (styled runs, with an
// outline or shadow, are baked with their colours).  In a rect the
// lines wrap at spaces to its width (never leaving a word alone on the last line where a
// narrower wrap avoids it) and the block is centred vertically; without one the block
// sits on the node's origin by its alignment.
class TextDrawer {
 public:
  TextDrawer(SDL_Renderer* renderer, FontLibrary& fonts, TextureCache& pictures, RasterSizer& sizer);
  ~TextDrawer();
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  void Draw(const Text& text, const TextStyle* style, const Placement& placement, DrawList& out);
  void Clear();
  void EndFrame();
  // Textures made so far: a new one may reuse a freed one's address.
  uint64_t TexturesMade() const { return made_; }

 private:
  struct Piece {
    std::string run;
    bool bold = false;
    std::optional<Color> color;
    int sprite = -1;
    float x = 0, y = 0, width = 0, height = 0;  // layout pixels, y down from the block's top
  };
  struct Layout {
    std::vector<Piece> pieces;
    float width = 0, height = 0;
    long lastUsed = 0;
  };
  // Outline and shadow are baked into the run with its colours, so fading the whole text
  // fades it as one picture instead of showing the outline through the glyphs.
  struct Effects {
    Color fill;
    int outline = 0;
    Color outlineColor;
    int shadowX = 0, shadowY = 0;  // pixels, y down
    Color shadowColor;
  };
  struct Run {
    TextureCache::Texture texture;
    float dx = 0, dy = 0;  // where the texture's corner sits from the run's origin
    long lastUsed = 0;
  };

  const Layout& GetLayout(const std::string& richText, bool bold, int pixels, float maxWidth, TextAlignment alignment);
  Layout Build(const std::string& richText, bool bold, int pixels, float maxWidth, TextAlignment alignment);
  // White glyphs to tint, or with `effects` the finished picture.  Null when nothing can be drawn.
  const Run* GetRun(const std::string& run, bool bold, int pixels, const Effects* effects);
  Run Bake(const std::string& run, bool bold, int pixels, const Effects* effects);

  uint64_t made_ = 0;
  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextureCache& pictures_;
  RasterSizer& sizer_;
  std::unordered_map<std::string, Layout> layouts_;
  std::unordered_map<std::string, Run> runs_;
  long frame_ = 0;
};

}  // namespace pawlish
