/*
 * Gives rendering tests a scene and a camera, draws them in memory and lets single pixels be read
 * back. Tests write their pictures with Art, add nodes to the public scene, then call Draw, which
 * also captures the frame that At and Count read. Nothing can be read before the first Draw, and
 * changes to the scene show only after the next one.
 */
#pragma once
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"

namespace pawlish {

struct Rgba {
  int r, g, b, a;
};

// A software renderer drawing into a surface, with a scratch content folder for test art (and,
// when given, a folder for the rasters kept between runs).
class PixelCanvas {
 public:
  explicit PixelCanvas(int width = 320, int height = 180, const std::filesystem::path& rasterCache = {}) {
    // SDL looks at these variables when it chooses its drivers, so they are set before any SDL
    // call here.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEchoToStderr(false);
    // Process id and counter together keep the folders of canvases alive at the same time apart,
    // across parallel test processes too.
    dir_ = std::filesystem::temp_directory_path() /
           ("pawlish-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, dir_, rasterCache);
    renderer_->SetClearColor({0, 0, 0, 1});
    renderer_->SetOutputFormat(SDL_PIXELFORMAT_RGBA32);
  }
  ~PixelCanvas() {
    // Teardown runs from user to used: SdlRenderer works through sdl_, which in turn draws into
    // target_.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(target_);
    std::filesystem::remove_all(dir_);
  }

  // A flat-coloured SVG picture, `name` relative to the content folder.
  std::string Art(const std::string& name, const std::string& fill) {
    std::ofstream(dir_ / name) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                                  "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\""
                               << fill << "\"/></svg>";
    // The temporary stream was closed at the end of its statement, so the file is complete by now.
    // Reusing a name overwrites the earlier picture.
    return name;
  }

  void Draw() {
    renderer_->Draw(scene.Root(), camera);
    frame_ = renderer_->Capture();
  }
  Rgba At(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than 4 × width. Coordinates are not checked
    // and must lie inside the frame.
    const auto* p = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // How many pixels satisfy `test`.
  template <class F>
  int Count(F test) const {
    int n = 0;
    for (int y = 0; y < frame_->h; ++y)
      for (int x = 0; x < frame_->w; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }

  SdlRenderer& Renderer() { return *renderer_; }
  const std::filesystem::path& ContentDir() const { return dir_; }

  Scene scene;
  Camera camera;

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  SurfacePtr frame_;
};

// Alpha is not compared, and a difference equal to the tolerance still passes.
inline bool Near(Rgba c, int r, int g, int b, int tolerance = 8) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

}  // namespace pawlish
