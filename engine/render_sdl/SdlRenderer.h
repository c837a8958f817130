#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render_sdl/FontLibrary.h"
#include "engine/render/RasterSizer.h"
#include "engine/render/Renderer.h"
#include "engine/render_sdl/TextDrawer.h"
#include "engine/render_sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace pawlish {

struct DrawItem;
struct Placement;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The SDL_Renderer backend: the frame becomes one draw list of textured, tinted triangles
// (sprites, images and their fills, text runs, quad batches) replayed with SDL_RenderGeometry,
// one call per run of one texture.
class SdlRenderer : public Renderer {
 public:
  // Draws with `renderer`, which stays the caller's; pictures are read from `contentDir`, and
  // their rasters kept in `rasterCache` between runs when it is given.
  SdlRenderer(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterCache = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // An accelerated renderer with vsync for the window, else a software one; null (with the
  // reason in the log) when neither can be made.
  static SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

  Vec2 OutputSize() const override;
  // A frame whose draw list (every triangle, colour and texture) is the one presented last is not
  // drawn again, and its Present shows nothing new: a still screen costs no fill.  What lies
  // under a flat opaque rectangle over the whole screen is not drawn; its pictures are made a
  // few milliseconds' worth a frame, ready for when the cover goes.
  void Draw(const Node& root, Camera& camera) override;
  void Present() override;
  // Whether the last Draw drew (and its Present presents); false for a frame like the one shown.
  bool FrameChanged() const { return !unchanged_; }
  // The window lost what it showed (exposed, resized, restored): the next frame is drawn.
  void Invalidate() { presentedValid_ = false; }
  bool SaveScreenshot(const std::string& path) override;

  // RGBA32 copy of what has been drawn since the last Present.
  SurfacePtr Capture();
  // For SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET: every texture is made again.
  void OnDeviceReset();
  void SetClearColor(Color color) { clearColor_ = color; }
  const DrawList& LastDrawList() const { return list_; }
  size_t TextureCount() const { return textures_.TextureCount(); }

 private:
  struct TtfSession {
    TtfSession();
    ~TtfSession();
    bool owned = false;
  };

  void Emit(const DrawItem& item);
  void EmitSprite(const DrawItem& item);
  void EmitImage(const DrawItem& item);
  void EmitQuads(const DrawItem& item);
  // Makes the picture `item` would draw, without drawing it.
  void Prepare(const DrawItem& item);
  // The picture rasterised for drawing `size` local units through `toScreen`.
  const TextureCache::Texture* PictureFor(const std::string& picture, uint64_t who, const Transform2D& toScreen,
                                          Vec2 size);
  void Replay();
  // Clears and replays list_ into the back buffer.
  void Render();
  bool SameAsPresented() const;

  TtfSession ttf_;  // first in, last out: the fonts close before TTF_Quit
  SDL_Renderer* renderer_;
  TextureCache textures_;
  FontLibrary fonts_;
  RasterSizer sizer_;
  TextDrawer text_;
  DrawList list_;
  Color clearColor_{0.18f, 0.14f, 0.16f, 1};
  // What the window shows: the list presented last and what it was drawn with.
  DrawList presented_;
  bool presentedValid_ = false;
  Color presentedClear_;
  Vec2 presentedSize_;
  uint64_t presentedMade_ = 0;
  bool unchanged_ = false;  // the last Draw matched it and rendered nothing
};

}  // namespace pawlish
