#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace pawlish {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises SVG files the way the game does (SDL2_image's nanosvg), into RGBA32 surfaces.
class SvgRaster {
 public:
  // width/height 0 keep the picture's own size; both given fit it inside the box.
  // Empty on failure, with the reason in Error().
  static SurfacePtr Load(const std::string& path, int width = 0, int height = 0);
  static SurfacePtr Blank(int width, int height, unsigned rgba);
  static bool SavePng(SDL_Surface* surface, const std::string& path);
  static std::string Error();
};

}  // namespace pawlish
