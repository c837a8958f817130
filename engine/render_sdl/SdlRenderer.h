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
  // Batches of the last drawn frame that came from the background layer (0: none).
  size_t LayerBatches() const { return layerBatches_; }
  // Whether a background layer may be made (on by default).
  void SetBackgroundLayer(bool on) {
    layering_ = on;
    if (!on) DropLayer();
  }
  // The pixel format of an off-screen renderer's surface (a window's is asked from SDL): the
  // background layer is only made in the output's format.
  void SetOutputFormat(uint32_t sdlPixelFormat) { outputFormat_ = sdlPixelFormat; }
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
  // Replays the batches from `first` to `end` of list_.
  void Replay(size_t first, size_t end);
  // Clears and replays list_ into the back buffer, the background layer first where it holds.
  void Render();
  bool SameAsPresented() const;
  // The background layer: the leading batches that stayed the same for a few frames and cover
  // the screen one and a half times over or more, drawn once into a target texture and copied
  // while they stay.
  bool LayerHolds() const;
  bool MakeLayer(size_t batches);
  void DropLayer();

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
  // The previous frame's list and how long its leading batches have stayed the same.
  DrawList last_;
  size_t steadyBatches_ = 0;
  int steadyFrames_ = 0;
  bool layering_ = true;
  uint32_t outputFormat_ = 0;
  SDL_Texture* layer_ = nullptr;
  Vec2 layerSize_;
  DrawList layerList_;  // the list the layer was made from; its first layerBatches_ are in it
  size_t layerBatches_ = 0;
  uint64_t layerMade_ = 0;
  Color layerClear_;
};

}  // namespace pawlish
