/*
 * Turns a scene into one list of textured triangles and puts it on an SDL_Renderer. Draw collects
 * the items, drops those under an opaque cover and lets the Emit methods fill list_; Render then
 * replays that list, unless SameAsPresented finds it equal to the one presented last. Leading
 * batches that stay equal over several frames may be drawn once into a target texture, which later
 * frames copy before replaying the rest. The order is Draw, then Capture or SaveScreenshot if
 * wanted, then Present, which records what the window shows for the next comparison.
 */
#include "engine/render_sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RadialFill.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

namespace pawlish {

namespace {

// Packs both handle fields into one number to tell components apart in the raster sizer: index 3
// with generation 2 gives 0x300000002.
uint64_t Key(const Component& c) {
  const ObjectHandle h = c.Handle();
  return (uint64_t(h.index) << 32) | h.generation;
}

Color Faded(Color c, float opacity) {
  c.a *= opacity;
  return c;
}

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// A local rect's corners top-left, top-right, bottom-right, bottom-left (local y is up), with the
// texture coordinates of the columns u0…u1.  The software renderer turns exactly this winding
// of an upright quad into a plain scaled copy, many times faster than its triangle filler.
std::array<Vec2, 4> Corners(const Transform2D& m, Vec2 min, Vec2 max) {
  return {m.TransformPoint({min.x, max.y}), m.TransformPoint(max), m.TransformPoint({max.x, min.y}),
          m.TransformPoint(min)};
}
// An unrotated quad within a pixel of its texture's size lands on whole pixels at exactly that
// size, so the software renderer copies it instead of stretching it (most of a frame's cost).
std::array<Vec2, 4> SnapToTexels(std::array<Vec2, 4> c, const TextureCache::Texture& t) {
  // The comparison is exact, so even a slight rotation or skew leaves the quad as it was.
  const bool axisAligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
  if (!axisAligned) return c;
  // Both are signed: a mirrored quad has its "left" corner on the right, which makes w negative.
  const float w = c[1].x - c[0].x, h = c[3].y - c[0].y;
  if (std::fabs(std::fabs(w) - t.width) > 1.f || std::fabs(std::fabs(h) - t.height) > 1.f) return c;
  const float x = std::round(std::min(c[0].x, c[1].x)), y = std::round(std::min(c[0].y, c[3].y));
  // Only the position is rounded; the size becomes the texture's. A 100 by 50 texture on a quad
  // from (10.3, 20.4) to (110.7, 70.2) lands on (10, 20) to (110, 70). For a negative w or h the
  // two edges swap, so a mirrored quad stays mirrored.
  const float x0 = w >= 0 ? x : x + t.width, x1 = w >= 0 ? x + t.width : x;
  const float y0 = h >= 0 ? y : y + t.height, y1 = h >= 0 ? y + t.height : y;
  return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

// The order matches Corners(): v is 0 along the top edge and 1 along the bottom. Passing u0 = 1
// and u1 = 0 mirrors the picture.
std::array<Vec2, 4> Uvs(float u0, float u1) { return {Vec2{u0, 0}, Vec2{u1, 0}, Vec2{u1, 1}, Vec2{u0, 1}}; }

// From this size on, a picture is not rasterised again while its size keeps changing.
constexpr int LARGE_RASTER_PIXELS = 512 * 512;

// Time a frame may spend making the pictures hidden under a screen-filling cover.
constexpr double PREPARE_SECONDS = 0.004;

// A flat, fully opaque, unrotated rectangle over the whole screen (the loading screen's ground):
// nothing drawn before it can be seen.
bool CoversScreen(const DrawItem& item, Vec2 screen) {
  Color color;
  const Transform2D* m = nullptr;
  Vec2 min, max;
  if (item.kind == DrawItem::Kind::Image) {
    const auto& image = static_cast<const Image&>(*item.component);
    // A picture may have transparent pixels and a partial fill leaves gaps, so neither counts as a
    // cover.
    if (!image.picture.empty() || image.fillMethod != FillMethod::None) return false;
    color = image.color;
    m = &item.placement.rectToScreen;
    min = item.placement.rectMin;
    max = item.placement.rectMax;
  } else if (item.kind == DrawItem::Kind::Sprite) {
    const auto& sprite = static_cast<const Sprite&>(*item.component);
    if (!sprite.picture.empty()) return false;
    color = sprite.color;
    m = &item.placement.localToScreen;
    min = -Mul(sprite.pivot, sprite.size);
    max = min + sprite.size;
  } else {
    return false;
  }
  // The item's opacity counts too: a cover that is fading out stops hiding what lies below it from
  // the first frame its alpha drops under 1.
  if (Faded(color, item.placement.opacity).a < 1.f) return false;
  const std::array<Vec2, 4> c = Corners(*m, min, max);
  const bool axisAligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
  // The minimum and maximum are taken because a mirrored rectangle has its corners in the opposite
  // order. An edge exactly on the screen's border still counts as covering.
  return axisAligned && std::min(c[0].x, c[1].x) <= 0.f && std::max(c[0].x, c[1].x) >= screen.x &&
         std::min(c[0].y, c[3].y) <= 0.f && std::max(c[0].y, c[3].y) >= screen.y;
}

// A run of batches this steady is worth a layer once it covers the screen this many times over.
constexpr int LAYER_STEADY_FRAMES = 3;
constexpr float LAYER_MIN_COVER = 1.5f;

// Leading batches the two lists share: the same texture, triangles, colours and coordinates.
size_t CommonBatches(const DrawList& a, const DrawList& b) {
  const auto& ba = a.Batches();
  const auto& bb = b.Batches();
  size_t n = 0;
  for (; n < ba.size() && n < bb.size(); ++n) {
    const DrawList::Batch& x = ba[n];
    const DrawList::Batch& y = bb[n];
    // Textures are compared by pointer, so a match means the same picture only while no texture
    // has been freed and another made at its address. LayerHolds adds that check itself.
    if (x.texture != y.texture || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) break;
    // Indices count from their batch's first vertex, so a batch compares equal even if it starts
    // at a different offset in the other list. The comparison is by bytes, and the first
    // difference ends the shared run.
    if (std::memcmp(a.Vertices().data() + x.firstVertex, b.Vertices().data() + y.firstVertex,
                    x.vertexCount * sizeof(DrawVertex)) != 0 ||
        std::memcmp(a.Indices().data() + x.firstIndex, b.Indices().data() + y.firstIndex,
                    x.indexCount * sizeof(int)) != 0)
      break;
  }
  return n;
}

// Screen area the first `batches` fill, each triangle clipped to the screen's box (roughly).
float CoveredArea(const DrawList& list, size_t batches, Vec2 screen) {
  // Overlapping triangles add up, so the result can exceed the screen's area; that overdraw is
  // what a layer saves. On an 800 by 600 screen one full quad gives two triangles of 240,000, so
  // 480,000, and LAYER_MIN_COVER asks for 720,000.
  float area = 0;
  for (size_t i = 0; i < batches; ++i) {
    const DrawList::Batch& b = list.Batches()[i];
    const DrawVertex* v = list.Vertices().data() + b.firstVertex;
    const int* idx = list.Indices().data() + b.firstIndex;
    for (uint32_t t = 0; t + 2 < b.indexCount; t += 3) {
      Vec2 p[3];
      for (int k = 0; k < 3; ++k)
        p[k] = {std::clamp(v[idx[t + k]].x, 0.f, screen.x), std::clamp(v[idx[t + k]].y, 0.f, screen.y)};
      // Half the cross product of two edges; the absolute value makes the winding irrelevant.
      area += std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
    }
  }
  return area;
}

// The render target filled with `color`, ready for blended triangles.
void Clear(SDL_Renderer* renderer, Color color) {
  // Values outside 0 to 1 are clamped before scaling, since converting a larger number to Uint8
  // would not keep its meaning; 0.18 becomes 46.
  auto channel = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255)); };
  SDL_SetRenderDrawColor(renderer, channel(color.r), channel(color.g), channel(color.b), 255);
  SDL_RenderClear(renderer);
  // Batches without a texture blend with the renderer's draw mode, so it has to be set before
  // Replay.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Seconds from an arbitrary start; only the difference of two calls means anything.
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SdlRenderer::TtfSession::TtfSession() {
  // If SDL_ttf is already running, someone else started it; owned stays false and the destructor
  // leaves it running.
  if (TTF_WasInit()) return;
  if (TTF_Init() == 0)
    owned = true;
  else
    Log::Warning(std::string("render: SDL_ttf did not start: ") + TTF_GetError());
}

SdlRenderer::TtfSession::~TtfSession() {
  if (owned) TTF_Quit();
}

// text_ is handed references to fonts_, textures_ and sizer_. They are declared before it in the
// class and so are built earlier and destroyed later; keep that order when moving members.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterCache)
    : renderer_(renderer), textures_(renderer, std::move(contentDir), std::move(rasterCache)), text_(renderer, fonts_, textures_, sizer_) {}

// The layer texture belongs to the SDL_Renderer, so the caller must keep that renderer alive until
// this object is gone.
SdlRenderer::~SdlRenderer() { DropLayer(); }

SDL_Renderer* SdlRenderer::CreateWindowRenderer(SDL_Window* window) {
  // The -1 lets SDL take the first driver that supports the flags. The renderer returned here is
  // the caller's to destroy.
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  Log::Info(std::string("render: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
  Log::Error(std::string("render: no renderer at all: ") + SDL_GetError());
  return nullptr;
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  // The size is in output pixels, which can differ from the window's size on a high-density
  // display. If the call fails, both values stay 0.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

const TextureCache::Texture* SdlRenderer::PictureFor(const std::string& picture, uint64_t who,
                                                     const Transform2D& toScreen, Vec2 size) {
  // The lengths of the transformed sides give the size on screen whatever the rotation: 100 by 50
  // units under a scale of 2 ask for 200 by 100 pixels.
  const float w = toScreen.TransformVector({size.x, 0}).Length();
  const float h = toScreen.TransformVector({0, size.y}).Length();
  // Below half a pixel nothing useful would show. Callers must treat null as "draw nothing".
  if (w < 0.5f || h < 0.5f) return nullptr;
  const RasterSizer::Size px = sizer_.Choose(who, w, h);
  // A large picture whose size keeps changing (the camera's zoom between the main screen and a
  // level) is stretched from a raster it has until it settles: a raster per step would hold
  // several screens' worth of pixels at once and stall each step.
  if (px.width * px.height >= LARGE_RASTER_PIXELS && sizer_.Changing(who))
    if (const TextureCache::Texture* t = textures_.Nearest(picture, px.width, px.height)) return t;
  return textures_.Get(picture, px.width, px.height);
}

void SdlRenderer::EmitSprite(const DrawItem& item) {
  const auto& sprite = static_cast<const Sprite&>(*item.component);
  const Color color = Faded(sprite.color, item.placement.opacity);
  if (color.a <= 0.f) return;
  const Transform2D& m = item.placement.localToScreen;
  // The pivot is a fraction of the size: a pivot of (0.5, 0.5) with a size of (100, 40) gives a
  // rectangle from (-50, -20) to (50, 20).
  const Vec2 min = -Mul(sprite.pivot, sprite.size);
  const Vec2 max = min + sprite.size;
  SDL_Texture* texture = nullptr;
  std::array<Vec2, 4> corners = Corners(m, min, max);
  if (!sprite.picture.empty()) {
    const auto* t = PictureFor(sprite.picture, Key(sprite), m, sprite.size);
    if (!t) return;
    texture = t->texture;
    corners = SnapToTexels(corners, *t);
  }
  list_.AddQuad(texture, corners, sprite.flipX ? Uvs(1, 0) : Uvs(0, 1), color);
}

void SdlRenderer::EmitImage(const DrawItem& item) {
  const auto& image = static_cast<const Image&>(*item.component);
  const Placement& p = item.placement;
  const Color color = Faded(image.color, p.opacity);
  Vec2 min = p.rectMin, max = p.rectMax;
  // An empty or inverted rectangle stops here, which also keeps the aspect division below from
  // dividing by zero.
  if (color.a <= 0.f || max.x <= min.x || max.y <= min.y) return;
  const float amount = image.fillMethod == FillMethod::None ? 1.f : std::clamp(image.fillAmount, 0.f, 1.f);
  if (amount <= 0.f) return;
  SDL_Texture* texture = nullptr;
  const TextureCache::Texture* t = nullptr;
  if (!image.picture.empty()) {
    t = PictureFor(image.picture, Key(image), p.rectToScreen, max - min);
    if (!t) return;
    texture = t->texture;
    if (image.preserveAspect && t->width > 0 && t->height > 0) {
      const Vec2 size = max - min;
      const float aspect = static_cast<float>(t->width) / static_cast<float>(t->height);
      // Shrinks the side that is too long and centres the rest. A square picture in a 200 by 100
      // rectangle becomes 100 by 100, and min.x moves right by 50.
      const Vec2 fitted = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
      min += (size - fitted) * 0.5f;
      max = min + fitted;
    }
  }
  const Transform2D& m = p.rectToScreen;
  if (image.fillMethod == FillMethod::Horizontal) {
    // Cuts geometry and texture at the same fraction, so the picture is revealed rather than
    // squeezed: at 0.25 a 200 unit wide image draws 50 units with u from 0 to 0.25.
    list_.AddQuad(texture, Corners(m, min, {min.x + (max.x - min.x) * amount, max.y}), Uvs(0, amount), color);
  } else if (image.fillMethod == FillMethod::Radial && amount < 1.f) {
    // The fan's points lie in a unit square with y up, so they scale straight into the rectangle,
    // while the texture's v has to be flipped. A radial fill of 1 skips the fan and takes the
    // plain quad below.
    const std::vector<Vec2> fan = RadialFillFan(amount);
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    for (Vec2 q : fan)
      vertices.push_back(DrawList::Vertex(m.TransformPoint(min + Mul(q, max - min)), {q.x, 1 - q.y}, color));
    // Every triangle shares point 0: five points give (0,1,2), (0,2,3) and (0,3,4). Fewer than
    // three points give no triangles.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    list_.AddTriangles(texture, vertices.data(), static_cast<uint32_t>(vertices.size()), indices.data(),
                       static_cast<uint32_t>(indices.size()));
  } else {
    const std::array<Vec2, 4> corners = Corners(m, min, max);
    list_.AddQuad(texture, t ? SnapToTexels(corners, *t) : corners, Uvs(0, 1), color);
  }
}

void SdlRenderer::EmitQuads(const DrawItem& item) {
  const auto& batch = static_cast<const QuadBatch&>(*item.component);
  const Transform2D& m = item.placement.localToScreen;
  uint64_t who = Key(batch);
  for (const QuadBatch::Quad& q : batch.quads) {
    // The key advances before any quad is skipped, so a quad that turns invisible does not shift
    // the keys, and the raster sizes, of those after it.
    who = who * 1099511628211ull + 1;  // one raster size per quad
    const Color color = Faded(q.color, item.placement.opacity);
    if (color.a <= 0.f) continue;
    // From bottom-left-first to the top-left-first winding of Corners().
    const std::array<Vec2, 4> corners{m.TransformPoint(q.corners[3]), m.TransformPoint(q.corners[2]),
                                      m.TransformPoint(q.corners[1]), m.TransformPoint(q.corners[0])};
    SDL_Texture* texture = nullptr;
    if (!q.picture.empty()) {
      // The corners are already in screen space, so their distances are the pixel size and
      // PictureFor's transform step is not needed.
      const float w = (corners[1] - corners[0]).Length(), h = (corners[3] - corners[0]).Length();
      if (w < 0.5f || h < 0.5f) continue;
      const RasterSizer::Size px = sizer_.Choose(who, w, h);
      const auto* t = textures_.Get(q.picture, px.width, px.height);
      if (!t) continue;
      texture = t->texture;
    }
    list_.AddQuad(texture, corners, Uvs(0, 1), color);
  }
}

void SdlRenderer::Emit(const DrawItem& item) {
  switch (item.kind) {
    case DrawItem::Kind::Sprite: EmitSprite(item); break;
    case DrawItem::Kind::Image: EmitImage(item); break;
    case DrawItem::Kind::Quads: EmitQuads(item); break;
    case DrawItem::Kind::Text: {
      const auto& text = static_cast<const Text&>(*item.component);
      // A node without a TextStyle passes null, which TextDrawer::Draw accepts.
      text_.Draw(text, text.GetNode().GetComponent<TextStyle>(), item.placement, list_);
      break;
    }
  }
}

void SdlRenderer::Replay(size_t firstBatch, size_t endBatch) {
  const auto& v = list_.Vertices();
  const auto& indices = list_.Indices();
  for (size_t i = firstBatch; i < endBatch; ++i) {
    const DrawList::Batch& b = list_.Batches()[i];
    const DrawVertex* first = v.data() + b.firstVertex;
    // An opaque picture that is being faded needs blending after all, for this batch only.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Without a texture the mode stays at blend, so fade is false and the texture calls below
    // never see a null pointer.
    if (b.texture) SDL_GetTextureBlendMode(b.texture, &mode);
    const bool fade = mode == SDL_BLENDMODE_NONE &&
                      std::any_of(first, first + b.vertexCount, [](const DrawVertex& d) { return d.a < 255; });
    if (fade) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer_, b.texture, &first->x, sizeof(DrawVertex),
                          reinterpret_cast<const SDL_Color*>(&first->r), sizeof(DrawVertex), &first->u,
                          sizeof(DrawVertex), static_cast<int>(b.vertexCount), indices.data() + b.firstIndex,
                          static_cast<int>(b.indexCount), sizeof(int));
    // Set back at once, because other batches, and later frames, may use the same texture at full
    // opacity and rely on the plain copy.
    if (fade) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
  }
}

bool SdlRenderer::LayerHolds() const {
  // Anything that went into the layer has to be unchanged: the output size, the clear colour and
  // the leading batches. Batches after layerBatches_ may differ freely. The clear colour's alpha
  // is left out because Clear always writes 255.
  const Vec2 size = OutputSize();
  // A texture made since may sit at a freed one's address.
  return layer_ && layerBatches_ > 0 && layerMade_ == textures_.TexturesMade() + text_.TexturesMade() &&
         layerSize_.x == size.x && layerSize_.y == size.y && layerClear_.r == clearColor_.r &&
         layerClear_.g == clearColor_.g && layerClear_.b == clearColor_.b &&
         CommonBatches(list_, layerList_) >= layerBatches_;
}

bool SdlRenderer::MakeLayer(size_t batches) {
  const Vec2 size = OutputSize();
  // A layer of the right size is reused as a target even when its contents are stale; only a size
  // change needs a new texture.
  if (layer_ && (layerSize_.x != size.x || layerSize_.y != size.y)) DropLayer();
  if (!layer_) {
    SDL_RendererInfo info{};
    // False from here on is not an error for the caller: Render then draws the whole list
    // directly.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    // In the output's own format, blending into the layer rounds exactly as into the output.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // A format given through SetOutputFormat wins over the window's. With neither, the value is 0,
    // which is SDL_PIXELFORMAT_UNKNOWN, and no layer is made.
    const uint32_t format = outputFormat_ ? outputFormat_ : window ? SDL_GetWindowPixelFormat(window) : 0;
    if (format == SDL_PIXELFORMAT_UNKNOWN) return false;
    layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, static_cast<int>(size.x),
                               static_cast<int>(size.y));
    if (!layer_) return false;
    // Opaque throughout (it starts from the clear colour): copied, not blended.
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerSize_ = size;
  }
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
    DropLayer();
    return false;
  }
  Clear(renderer_, clearColor_);
  Replay(0, batches);
  // Back to the normal output; without this the rest of the frame would be drawn into the layer
  // itself.
  SDL_SetRenderTarget(renderer_, nullptr);
  // The copy is what LayerHolds compares later frames with, since list_ is refilled by each Draw.
  layerList_ = list_;
  layerBatches_ = batches;
  layerMade_ = textures_.TexturesMade() + text_.TexturesMade();
  layerClear_ = clearColor_;
  return true;
}

void SdlRenderer::DropLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  // With a count of 0, LayerHolds fails and LayerBatches reports that no layer is in use.
  layerBatches_ = 0;
}

void SdlRenderer::Render() {
  const size_t batches = list_.Batches().size();
  bool layered = LayerHolds();
  if (!layered) {
    // The old texture is kept for MakeLayer to reuse, but the count goes to 0 so that its stale
    // contents are not taken for valid if no new layer is made.
    layerBatches_ = 0;
    const Vec2 screen = OutputSize();
    if (layering_ && steadyFrames_ >= LAYER_STEADY_FRAMES && steadyBatches_ > 0 &&
        CoveredArea(list_, steadyBatches_, screen) >= LAYER_MIN_COVER * screen.x * screen.y)
      layered = MakeLayer(steadyBatches_);
  }
  if (layered) {
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    // The path through Clear sets this mode as well; here nothing is cleared, so it has to be set
    // for the untextured batches.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Replay(layerBatches_, batches);
  } else {
    Clear(renderer_, clearColor_);
    Replay(0, batches);
  }
}

bool SdlRenderer::SameAsPresented() const {
  // A texture made since then may sit at a freed one's address: compared by pointer, it would
  // pass for the old picture.
  if (!presentedValid_ || presentedMade_ != textures_.TexturesMade() + text_.TexturesMade()) return false;
  const Vec2 size = OutputSize();
  if (size.x != presentedSize_.x || size.y != presentedSize_.y) return false;
  if (clearColor_.r != presentedClear_.r || clearColor_.g != presentedClear_.g || clearColor_.b != presentedClear_.b)
    return false;
  auto same = [](const auto& a, const auto& b) {
    // Sizes come first so that memcmp never reads past the shorter list, and empty lists are equal
    // without being read.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  };
  return same(list_.Vertices(), presented_.Vertices()) && same(list_.Indices(), presented_.Indices()) &&
         same(list_.Batches(), presented_.Batches());
}

void SdlRenderer::Prepare(const DrawItem& item) {
  const Placement& p = item.placement;
  if (item.kind == DrawItem::Kind::Sprite) {
    const auto& sprite = static_cast<const Sprite&>(*item.component);
    // The returned texture is ignored; the point is that the call puts it in the cache. The key is
    // the one EmitSprite uses, so both ask the sizer about the same component.
    if (!sprite.picture.empty()) PictureFor(sprite.picture, Key(sprite), p.localToScreen, sprite.size);
  } else if (item.kind == DrawItem::Kind::Image) {
    const auto& image = static_cast<const Image&>(*item.component);
    if (!image.picture.empty() && p.rectMax.x > p.rectMin.x && p.rectMax.y > p.rectMin.y)
      PictureFor(image.picture, Key(image), p.rectToScreen, p.rectMax - p.rectMin);
  }
}

void SdlRenderer::Draw(const Node& root, Camera& camera) {
  const Vec2 screen = OutputSize();
  camera.SetViewport(screen);
  list_.Clear();
  // The items are in drawing order, so whatever stands before a cover in this list lies under it.
  const std::vector<DrawItem> items = CollectDrawItems(root, ScreenLayout(camera));
  size_t firstSeen = items.size();
  while (firstSeen > 0 && !CoversScreen(items[firstSeen - 1], screen)) --firstSeen;
  // With ten items and a cover at index 6 the search stops at 7 and this makes it 6: items 6 to 9
  // are drawn and items 0 to 5 only prepared. With no cover it stays 0 and everything is drawn.
  if (firstSeen > 0) --firstSeen;  // the cover itself is drawn
  for (size_t i = firstSeen; i < items.size(); ++i) Emit(items[i]);
  const size_t steady = CommonBatches(list_, last_);
  // The count restarts whenever the number of shared batches changes. If frame 2 is the first to
  // share some with its predecessor, it counts 0, and frame 5 reaches LAYER_STEADY_FRAMES.
  steadyFrames_ = steady > 0 && steady == steadyBatches_ ? steadyFrames_ + 1 : 0;
  steadyBatches_ = steady;
  last_ = list_;
  unchanged_ = SameAsPresented();
  if (!unchanged_) Render();
  // What the cover hides (the main scene behind the loading screen) is made a little at a time,
  // so its pictures are ready when the cover goes.
  const double start = Now();
  // The time is checked before each item, so a single slow picture can run past the budget.
  for (size_t i = 0; i < firstSeen && Now() - start < PREPARE_SECONDS; ++i) Prepare(items[i]);
  sizer_.EndFrame();
  textures_.EndFrame();
  text_.EndFrame();
}

void SdlRenderer::Present() {
  // The window already shows this frame, and the back buffer was not redrawn, so there is nothing
  // to swap in.
  if (unchanged_) return;
  SDL_RenderPresent(renderer_);
  // Copied only after a real present, so presented_ stays the window's content even when several
  // frames are skipped.
  presented_ = list_;
  presentedValid_ = true;
  presentedClear_ = clearColor_;
  presentedSize_ = OutputSize();
  presentedMade_ = textures_.TexturesMade() + text_.TexturesMade();
}

SurfacePtr SdlRenderer::Capture() {
  if (unchanged_) {
    Render();  // the back buffer holds nothing defined after a present
    // The back buffer now holds a fresh frame, so the next Present goes through as for any drawn
    // frame.
    unchanged_ = false;
  }
  const Vec2 size = OutputSize();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  // Reads the back buffer, so this must run after Draw and before Present. The surface's own pitch
  // is passed because its rows may be padded.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
    return nullptr;
  return surface;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  SurfacePtr frame = Capture();
  // A null frame from Capture and a failed write both end in the same log line and false.
  if (frame && IMG_SavePNG(frame.get(), path.c_str()) == 0) return true;
  Log::Error("render: cannot save the screenshot " + path + ": " + SDL_GetError());
  return false;
}

void SdlRenderer::OnDeviceReset() {
  DropLayer();
  textures_.Clear();
  text_.Clear();
  // Forces the next Draw to render even if its list looks the same, because every texture in the
  // old list is gone.
  presentedValid_ = false;
}

}  // namespace pawlish
