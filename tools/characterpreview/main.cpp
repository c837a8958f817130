// pawlish-characterpreview: renders a character's animations to a PNG frame strip, one row per
// animation, composited from the skeleton's draw list the way the game's renderer draws it.
//   pawlish-characterpreview OUT.png CHARACTER.json ANIMATION... [--frames N] [--ppu PX]
//                            [--attach SLOT=NAME]... [--flip]
// Frames are spread evenly over each animation's length; the grey line is the ground (y = 0).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/io/ContentFolder.h"
#include "tools/artpreview/SvgRaster.h"

namespace pawlish {
namespace {

struct Options {
  std::string out, character;
  std::vector<std::string> animations;
  std::vector<std::pair<std::string, std::string>> attachments;
  int frames = 8;
  float ppu = 100.f;  // pixels per world unit; the art is drawn at 100
  bool flip = false;
};

// Options may stand anywhere among the plain arguments, which are taken in order: output,
// character, then at least one animation.
bool ParseArgs(int argc, char** argv, Options& o) {
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      // At least 1, because the frame count divides the animation's length; text that is not a
      // number reads as 0 and so becomes 1.
      o.frames = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--ppu" && i + 1 < argc) {
      o.ppu = std::max(10.f, static_cast<float>(std::atof(argv[++i])));
    } else if (a == "--attach" && i + 1 < argc) {
      const std::string v = argv[++i];
      // Splits at the first '=': the slot is what stands before it, and the rest, further '='
      // signs included, is the attachment.
      const auto eq = v.find('=');
      if (eq == std::string::npos) return false;
      o.attachments.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--flip") {
      o.flip = true;
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() < 3) return false;
  o.out = plain[0];
  o.character = plain[1];
  o.animations.assign(plain.begin() + 2, plain.end());
  return true;
}

using Frame = std::vector<SkeletonDrawItem>;

// The software renderer samples textures without filtering; drawing at this many times the size
// and averaging back down gives the smooth edges the game's renderer has.
constexpr int SUPERSAMPLE = 3;

// Averages each factor x factor block into one pixel, channel by channel. Both surfaces are
// expected in the 4-byte layout that Blank makes. Columns or rows beyond a multiple of factor are
// dropped, so Run makes its cells divisible.
SurfacePtr Downsample(SDL_Surface* big, int factor) {
  SurfacePtr small = SvgRaster::Blank(big->w / factor, big->h / factor, 0xFFFFFFFF);
  if (!small) return small;
  const auto* src = static_cast<const Uint8*>(big->pixels);
  auto* dst = static_cast<Uint8*>(small->pixels);
  for (int y = 0; y < small->h; ++y)
    for (int x = 0; x < small->w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        // Rows are stepped by pitch, which may be larger than width * 4. With factor 3, six
        // samples of 255 and three of 0 give 1530 / 9 = 170.
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += src[(y * factor + dy) * big->pitch + (x * factor + dx) * 4 + c];
        dst[y * small->pitch + x * 4 + c] = static_cast<Uint8>(sum / (factor * factor));
      }
  return small;
}

// Poses every frame of every animation first, so all rows share one scale and one box.
std::vector<std::vector<Frame>> PoseFrames(const std::shared_ptr<const SkeletonData>& data, const Options& o) {
  std::vector<std::vector<Frame>> rows;
  for (const std::string& name : o.animations) {
    // A new skeleton and state for each animation, so no pose carries over from the row before.
    Skeleton skeleton(data);
    skeleton.scaleX = o.flip ? -1.f : 1.f;
    for (const auto& [slot, attachment] : o.attachments) skeleton.SetAttachment(slot, attachment);
    AnimationState state(data);
    std::vector<Frame> row;
    // If no entry comes back, the row stays empty but is still added, so the row count matches the
    // animations asked for.
    if (const TrackEntry* entry = state.SetAnimation(0, name, true)) {
      // The end itself is not posed: 1.2 seconds in 8 frames gives steps of 0.15, the last frame
      // being at 1.05.
      const float step = entry->Animation().duration / static_cast<float>(o.frames);
      for (int i = 0; i < o.frames; ++i) {
        // Frame 0 shows the animation at time zero, so the clock moves only from the second frame
        // on.
        if (i > 0) state.Update(step);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        row.emplace_back();
        skeleton.BuildDrawList(row.back());
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Draws lines and skeleton pictures into a surface through SDL's software renderer. Ok must be
// checked before drawing, and Present called before the pixels are read from Surface. Textures are
// kept per picture and size, as the same parts return in frame after frame.
class Canvas {
 public:
  Canvas(int width, int height) : surface_(SvgRaster::Blank(width, height, 0xFFFFFFFF)) {
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
  }
  // Textures go before the renderer that made them; surface_ is a member and so is freed after
  // this body, once the renderer no longer draws into it.
  ~Canvas() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  bool Ok() const { return renderer_ != nullptr; }
  SDL_Surface* Surface() { return surface_.get(); }

  void Line(int x0, int y0, int x1, int y1, Uint8 shade) {
    SDL_SetRenderDrawColor(renderer_, shade, shade, shade, 255);
    SDL_RenderDrawLine(renderer_, x0, y0, x1, y1);
  }

  // `toPixels` maps world units to the canvas (y down).
  bool Draw(const SkeletonDrawItem& item, float ppu, const std::function<SDL_FPoint(Vec2)>& toPixels) {
    // Rasterised at the size it takes on the canvas, so the unfiltered renderer has little scaling
    // to do.
    SDL_Texture* texture = Texture(item.picture, item.size * ppu);
    if (!texture) return false;
    const auto corners = item.Corners();  // bottom-left, bottom-right, top-right, top-left
    // Texture coordinates run downwards while the corners start at the bottom, so the bottom
    // corners get v = 1.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Colour parts from 0 to 1 become bytes, 0.5 giving 127; the renderer multiplies the texture
    // by them.
    const SDL_Color tint{static_cast<Uint8>(item.color.r * 255), static_cast<Uint8>(item.color.g * 255),
                         static_cast<Uint8>(item.color.b * 255), static_cast<Uint8>(item.color.a * 255)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {toPixels(corners[i]), tint, uv[i]};
    // Two triangles that share the diagonal from bottom-left to top-right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6) == 0;
  }

  // The renderer queues its commands; this makes sure they have reached the surface.
  void Present() { SDL_RenderPresent(renderer_); }

 private:
  SDL_Texture* Texture(const std::string& picture, Vec2 pixels) {
    // Rounds to the nearest pixel and keeps at least 1, because Load takes 0 to mean the picture's
    // own size.
    const int w = std::max(1, static_cast<int>(pixels.x + 0.5f)), h = std::max(1, static_cast<int>(pixels.y + 0.5f));
    const std::string key = picture + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SurfacePtr raster = SvgRaster::Load((DefaultContentDir() / picture).string(), w, h);
    SDL_Texture* texture = raster ? SDL_CreateTextureFromSurface(renderer_, raster.get()) : nullptr;
    if (!texture) std::fprintf(stderr, "%s: %s\n", picture.c_str(), SDL_GetError());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A failure is stored as null too, so a broken picture is loaded and reported once, while each
    // Draw that needs it still returns false.
    textures_[key] = texture;
    return texture;
  }

  SurfacePtr surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, SDL_Texture*> textures_;
};

// Poses all rows, measures one box around them, draws each frame into a cell of that size, and
// shrinks the result into the PNG. A picture that cannot be drawn does not stop the run: the strip
// is still written, but the result is 1.
int Run(const Options& o) {
  auto data = SkeletonLoader::Load(o.character);
  if (data->Empty()) return 1;  // the loader said why
  const auto rows = PoseFrames(data, o);

  // Starting from 0 keeps the origin, and with it the ground line, inside the box even when the
  // character hangs above it.
  float minX = 0.f, maxX = 0.f, minY = 0.f, maxY = 0.f;
  for (const auto& row : rows)
    for (const Frame& frame : row)
      for (const SkeletonDrawItem& item : frame)
        for (Vec2 c : item.Corners()) {
          minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
          minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
  const float margin = 0.1f, ppu = o.ppu * SUPERSAMPLE;
  // Cut to whole output pixels before multiplying, so the cell divides evenly when shrunk: 120.7
  // becomes 120 * 3 = 360, not 362.
  const int cellW = static_cast<int>((maxX - minX + 2 * margin) * o.ppu) * SUPERSAMPLE;
  const int cellH = static_cast<int>((maxY - minY + 2 * margin) * o.ppu) * SUPERSAMPLE;
  Canvas canvas(cellW * o.frames, cellH * static_cast<int>(rows.size()));
  if (!canvas.Ok()) {
    std::fprintf(stderr, "canvas: %s\n", SDL_GetError());
    return 1;
  }
  bool drawn = true;
  for (size_t r = 0; r < rows.size(); ++r) {
    const int top = static_cast<int>(r) * cellH;
    // The same height that toPixels gives for y = 0. The line is drawn before the frames, so the
    // character covers it.
    const int ground = top + static_cast<int>((maxY + margin) * ppu);
    canvas.Line(0, ground, cellW * o.frames, ground, 200);
    for (size_t f = 0; f < rows[r].size(); ++f) {
      const float left = static_cast<float>(f) * static_cast<float>(cellW);
      if (f > 0) canvas.Line(static_cast<int>(left), top, static_cast<int>(left), top + cellH, 235);
      auto toPixels = [&](Vec2 p) {
        // Flips the vertical axis: maxY lands one margin below the cell's top, and lower points
        // get larger values.
        return SDL_FPoint{left + (p.x - minX + margin) * ppu, static_cast<float>(top) + (maxY + margin - p.y) * ppu};
      };
      // Draw stands first in the condition; the other way round, one failure would skip the
      // drawing of all later items.
      for (const SkeletonDrawItem& item : rows[r][f]) drawn = canvas.Draw(item, ppu, toPixels) && drawn;
    }
    if (r > 0) canvas.Line(0, top, cellW * o.frames, top, 160);
  }
  canvas.Present();
  // Must follow Present, as it reads the surface's pixels directly.
  SurfacePtr strip = Downsample(canvas.Surface(), SUPERSAMPLE);
  if (!strip || !SvgRaster::SavePng(strip.get(), o.out)) {
    std::fprintf(stderr, "%s: %s\n", o.out.c_str(), SDL_GetError());
    return 1;
  }
  std::printf("%s: %zu animations x %d frames, %dx%d\n", o.out.c_str(), rows.size(), o.frames, strip->w, strip->h);
  return drawn ? 0 : 1;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  pawlish::Options options;
  if (!pawlish::ParseArgs(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: pawlish-characterpreview OUT.png CHARACTER.json ANIMATION... [--frames N] [--ppu PX]\n"
                 "                                [--attach SLOT=NAME]... [--flip]\n");
    return 2;
  }
  // The last argument, 0, leaves a driver already chosen in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // surfaces only, no window
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // The canvas with its renderer and textures lives inside Run, so it is gone before SDL_Quit.
  const int rc = pawlish::Run(options);
  SDL_Quit();
  return rc;
}
