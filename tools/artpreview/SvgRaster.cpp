/*
 * Turns SVG files into surfaces of one pixel format, and creates blank surfaces and PNG files to
 * go with them. Failures are left in SDL's error text, which Error reads, so it should be asked
 * before another SDL call replaces it.
 */
#include "tools/artpreview/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace pawlish {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr SvgRaster::Load(const std::string& path, int width, int height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Stored as SDL's error so that Error covers this failure too.
    SDL_SetError("cannot open %s", path.c_str());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string data = text.str();
  // SDL reads straight from data without copying it, so the string must live until the stream is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  // Blitting needs one known layout whatever nanosvg hands back.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return SurfacePtr(rgba);
}

SurfacePtr SvgRaster::Blank(int width, int height, unsigned rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // The colour is packed as 0xRRGGBBAA: 0x8E8E8EFF is an opaque grey.
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF,
                           (rgba >> 8) & 0xFF, rgba & 0xFF));
  return SurfacePtr(surface);
}

bool SvgRaster::SavePng(SDL_Surface* surface, const std::string& path) {
  return IMG_SavePNG(surface, path.c_str()) == 0;
}

std::string SvgRaster::Error() { return SDL_GetError(); }

}  // namespace pawlish
