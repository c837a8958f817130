#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render_sdl/RasterDiskCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pawlish {

// Pictures as textures.  SVGs are read once and rasterised at each pixel size they are drawn at
// (or their raster taken from the disk cache, when there is one); other formats (PNG) are loaded
// once at their own size.  Textures unused for a while are let go;
// after a device reset every texture is made again from the kept file bytes on its next use.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  // Relative pictures ("art/bath.svg") are read from `contentDir`; SVG rasters are kept in
  // `rasterCache` between runs (none when empty).
  TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir, std::filesystem::path rasterCache = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture fitted inside width × height pixels, its proportions kept.  Null when it
  // cannot be read or rasterised; the log says so once per picture.
  const Texture* Get(const std::string& picture, int width, int height);
  // Of the rasters an SVG picture has now, the one nearest width × height in area; null when it
  // has none (or is not an SVG).
  const Texture* Nearest(const std::string& picture, int width, int height);
  // The textures died with the device (or the render targets were reset).
  void Clear();
  void EndFrame();
  size_t TextureCount() const;
  // Textures made so far: a new one may reuse a freed one's address.
  uint64_t TexturesMade() const { return made_; }

 private:
  struct Raster {
    int width, height;  // requested box; 0 × 0 for pictures kept at their own size
    Texture texture;
    long lastUsed;
  };
  struct Picture {
    std::string bytes;
    bool svg = false;
    bool failed = false;
    uint64_t hash = 0;  // of the bytes, for the disk cache; 0 until needed
    bool hashed = false;
    std::vector<Raster> rasters;
  };

  Picture& Source(const std::string& picture);
  // Every pixel (nearly) fully covered.
  static bool Opaque(SDL_Surface& surface);
  bool Make(const std::string& picture, Picture& source, int width, int height, Texture& out);
  void Fail(const std::string& picture, Picture& source, const std::string& why);

  // The SVG at that box: from the disk cache, else rasterised (and kept there).
  SDL_Surface* Rasterise(const std::string& picture, Picture& source, int width, int height);

  SDL_Renderer* renderer_;
  std::filesystem::path contentDir_;
  RasterDiskCache disk_;
  std::unordered_map<std::string, Picture> pictures_;
  long frame_ = 0;
  uint64_t made_ = 0;
};

}  // namespace pawlish
