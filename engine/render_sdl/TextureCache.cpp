/*
 * Turns picture files into SDL textures and lends out pointers to them. A request finds the
 * picture's kept bytes, or reads the file, looks for a raster made for the same box, and otherwise
 * decodes one, uploads it and stores it with the current frame number. Clearing and eviction drop
 * textures but keep the bytes, so the next request only has to decode again. Ages are counted in
 * calls of EndFrame, so it has to run once a frame.
 */
#include "engine/render_sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace pawlish {

namespace {

constexpr long EVICT_AFTER_FRAMES = 180;
constexpr long EVICT_EVERY_FRAMES = 60;
constexpr int MAX_RASTER_SIDE = 4096;

// Only the characters of s are lowered, so the suffix must be given in lower case: "Bath.SVG" ends
// with ".svg".
bool EndsWith(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterCache)
    : renderer_(renderer), contentDir_(std::move(contentDir)), disk_(std::move(rasterCache)) {}

// Has to run before SDL_DestroyRenderer, which frees the renderer's textures itself.
TextureCache::~TextureCache() { Clear(); }

// The entry is added before the file is opened, so a missing file is remembered as failed and not
// tried again at each draw. Entries are never erased, and unordered_map keeps references to them
// valid while it grows.
TextureCache::Picture& TextureCache::Source(const std::string& picture) {
  auto [it, added] = pictures_.try_emplace(picture);
  Picture& source = it->second;
  if (!added) return source;
  std::filesystem::path path(picture);
  if (path.is_relative()) path = contentDir_ / path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Fail(picture, source, "cannot open " + path.string());
    return source;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  source.bytes = bytes.str();
  source.svg = EndsWith(picture, ".svg");
  return source;
}

// The flag is not reset, even by Clear, so one failure ends all later attempts at that picture.
void TextureCache::Fail(const std::string& picture, Picture& source, const std::string& why) {
  if (!source.failed) Log::Warning("render: cannot draw " + picture + ": " + why);
  source.failed = true;
}

// A picture whose size is not a whole number of pixels has a last row or column a little
// see-through; drawn fully covering, nobody can tell.
constexpr Uint32 NEARLY_OPAQUE = 192;

bool TextureCache::Opaque(SDL_Surface& surface) {
  const SDL_PixelFormat& format = *surface.format;
  if (format.Amask == 0) return true;
  // Pixels that cannot be read as 32-bit values count as see-through, which costs a blend but
  // draws correctly.
  if (format.BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface.h && opaque; ++y) {
    // The pitch is in bytes and may include padding, so rows are stepped on the byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x)
      if (((row[x] & format.Amask) >> format.Ashift) < NEARLY_OPAQUE) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(&surface);
  return opaque;
}

SDL_Surface* TextureCache::Rasterise(const std::string& picture, Picture& source, int width, int height) {
  // A separate flag marks the hash as known, because 0 could be a real hash.
  if (disk_.Enabled() && !source.hashed) {
    source.hash = RasterDiskCache::Hash(source.bytes);
    source.hashed = true;
  }
  if (SDL_Surface* kept = disk_.Load(picture, source.hash, width, height)) return kept;
  // SDL reads straight from source.bytes without copying, so the string must stay unchanged until
  // the close. The SVG loader leaves the stream open for the caller.
  SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (surface) disk_.Store(source.hash, width, height, *surface);
  return surface;
}

bool TextureCache::Make(const std::string& picture, Picture& source, int width, int height, Texture& out) {
  SDL_Surface* surface = nullptr;
  if (source.svg) {
    surface = Rasterise(picture, source, width, height);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    surface = IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  if (!surface) {
    Fail(picture, source, SDL_GetError());
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  ++made_;
  // The surface's real size, not the requested box: an SVG twice as wide as high asked for at 100
  // × 100 comes out 100 × 50.
  out = {texture, surface->w, surface->h};
  const bool opaque = Opaque(*surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Fail(picture, source, SDL_GetError());
    return false;
  }
  // Opaque pictures (the salon backdrop) are copied instead of blended: most of a frame's pixels.
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return true;
}

const TextureCache::Texture* TextureCache::Get(const std::string& picture, int width, int height) {
  Picture& source = Source(picture);
  if (source.failed) return nullptr;
  if (source.svg) {
    // A zero or negative side becomes 1, and 5000 shares the raster of 4096.
    width = std::clamp(width, 1, MAX_RASTER_SIDE);
    height = std::clamp(height, 1, MAX_RASTER_SIDE);
  } else {
    // Requests for 64 × 64 and 128 × 128 both become 0 × 0 here and so find the same texture.
    width = height = 0;
  }
  for (Raster& r : source.rasters) {
    if (r.width == width && r.height == height) {
      r.lastUsed = frame_;
      return &r.texture;
    }
  }
  Texture made;
  if (!Make(picture, source, width, height, made)) return nullptr;
  source.rasters.push_back({width, height, made, frame_});
  // Points into the vector, so it holds only until this picture gains or loses a raster.
  return &source.rasters.back().texture;
}

const TextureCache::Texture* TextureCache::Nearest(const std::string& picture, int width, int height) {
  const auto it = pictures_.find(picture);
  if (it == pictures_.end() || !it->second.svg || it->second.failed) return nullptr;
  Raster* best = nullptr;
  double bestGap = 0;
  // Logarithms compare areas by ratio: for 100 × 100, rasters of 50 × 50 and 200 × 200 are equally
  // far, and the earlier one wins the tie. The floor of 1 avoids the logarithm of zero.
  const double wanted = std::log(std::max(1.0, double(width) * double(height)));
  for (Raster& r : it->second.rasters) {
    const double gap = std::fabs(std::log(std::max(1.0, double(r.width) * double(r.height))) - wanted);
    if (!best || gap < bestGap) {
      best = &r;
      bestGap = gap;
    }
  }
  if (!best) return nullptr;
  best->lastUsed = frame_;
  return &best->texture;
}

void TextureCache::Clear() {
  for (auto& [name, source] : pictures_) {
    for (Raster& r : source.rasters) SDL_DestroyTexture(r.texture.texture);
    source.rasters.clear();
  }
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % EVICT_EVERY_FRAMES != 0) return;
  for (auto& [name, source] : pictures_) {
    std::erase_if(source.rasters, [&](const Raster& r) {
      // With a sweep every 60 frames, a raster goes 181 to 240 frames after its last use: one last
      // used at frame 10 survives the sweep at 180 and goes at 240.
      if (frame_ - r.lastUsed <= EVICT_AFTER_FRAMES) return false;
      SDL_DestroyTexture(r.texture.texture);
      return true;
    });
  }
}

size_t TextureCache::TextureCount() const {
  size_t count = 0;
  for (const auto& [name, source] : pictures_) count += source.rasters.size();
  return count;
}

}  // namespace pawlish
