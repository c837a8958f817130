/*
 * Reads a scene file line by line and blends each picture onto the first one, so later lines cover
 * earlier ones. The first failure stops the build and leaves its message in a string that Error
 * returns.
 */
#include "tools/artpreview/MockScene.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pawlish {
namespace {

// Shared by the whole process and not cleared by a successful Build, so it has meaning only after
// an empty result.
std::string lastError;

SurfacePtr Fail(std::string message) {
  lastError = std::move(message);
  return nullptr;
}

}  // namespace

const std::string& MockScene::Error() { return lastError; }

SurfacePtr MockScene::Build(const std::string& sceneFile) {
  std::ifstream in(sceneFile);
  if (!in) return Fail("cannot open " + sceneFile);
  const std::filesystem::path base = std::filesystem::path(sceneFile).parent_path();

  SurfacePtr canvas;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string path;
    if (!(fields >> path)) continue;
    const std::string full = (base / path).string();
    if (!canvas) {
      canvas = SvgRaster::Load(full);
      if (!canvas) return Fail(full + ": " + SvgRaster::Error());
      continue;
    }
    float x = 0, y = 0, scale = 1;
    if (!(fields >> x >> y)) {
      return Fail(sceneFile + ":" + std::to_string(lineNumber) + ": expected PATH X Y [SCALE]");
    }
    // If the line ends after Y, this read fails without touching scale, which stays 1.
    fields >> scale;
    SurfacePtr natural = SvgRaster::Load(full);
    if (!natural) return Fail(full + ": " + SvgRaster::Error());
    const int width = static_cast<int>(std::lround(natural->w * scale));
    const int height = static_cast<int>(std::lround(natural->h * scale));
    // A scaled picture is rasterised again from the SVG instead of stretching its pixels: 100x50
    // at 0.5 is loaded at 50x25.
    SurfacePtr picture = scale == 1 ? std::move(natural) : SvgRaster::Load(full, width, height);
    if (!picture) return Fail(full + ": " + SvgRaster::Error());
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    // Turns the bottom centre into a top-left corner: a 40x60 picture at 100, 200 starts at 80,
    // 140.
    SDL_Rect at{static_cast<int>(std::lround(x)) - picture->w / 2,
                static_cast<int>(std::lround(y)) - picture->h, picture->w, picture->h};
    SDL_BlitSurface(picture.get(), nullptr, canvas.get(), &at);
  }
  if (!canvas) return Fail(sceneFile + ": no backdrop");
  return canvas;
}

}  // namespace pawlish
