// pawlish-artpreview: looks at the game's SVG art exactly as the game rasterises it.
//   pawlish-artpreview OUT.png FILE.svg [--size WxH]
//   pawlish-artpreview --sheet OUT.png DIR
//   pawlish-artpreview --scene OUT.png SCENE.txt
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/artpreview/ContactSheet.h"
#include "tools/artpreview/MockScene.h"
#include "tools/artpreview/SvgRaster.h"

namespace pawlish {
namespace {

// Returns 2, which tells a wrong command line from a failed run, which gives 1.
int Usage() {
  std::fprintf(stderr,
               "usage: pawlish-artpreview OUT.png FILE.svg [--size WxH]\n"
               "       pawlish-artpreview --sheet OUT.png DIR\n"
               "       pawlish-artpreview --scene OUT.png SCENE.txt\n");
  return 2;
}

// Takes the surface even when empty, so callers can pass a loader's result straight in; what names
// the input in that message. The result is the exit code.
int Save(const SurfacePtr& surface, const std::string& out, const std::string& what) {
  if (!surface) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), SvgRaster::Error().c_str());
    return 1;
  }
  if (!SvgRaster::SavePng(surface.get(), out)) {
    std::fprintf(stderr, "%s: %s\n", out.c_str(), SvgRaster::Error().c_str());
    return 1;
  }
  std::printf("%s: %dx%d\n", out.c_str(), surface->w, surface->h);
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "--sheet") {
    const auto files = ContactSheet::Collect(args[2]);
    // Prints the key to the sheet: i + 1 is the number that Build paints on the cell of files[i].
    for (size_t i = 0; i < files.size(); ++i) std::printf("%3zu %s\n", i + 1, files[i].c_str());
    return Save(ContactSheet::Build(args[2], files), args[1], args[2]);
  }
  if (args.size() == 3 && args[0] == "--scene") {
    SurfacePtr scene = MockScene::Build(args[2]);
    // Handled before Save, which would print SDL's error instead of the scene's own message with
    // its file and line.
    if (!scene) {
      std::fprintf(stderr, "%s\n", MockScene::Error().c_str());
      return 1;
    }
    return Save(scene, args[1], args[2]);
  }
  if (args.size() == 2 || (args.size() == 4 && args[2] == "--size")) {
    // Zeros keep the picture's own size when --size is not given.
    int width = 0, height = 0;
    // Both numbers are needed: "64x32" converts two values, while "64" converts one and shows the
    // usage.
    if (args.size() == 4 && std::sscanf(args[3].c_str(), "%dx%d", &width, &height) != 2) {
      return Usage();
    }
    return Save(SvgRaster::Load(args[1], width, height), args[0], args[1]);
  }
  return Usage();
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  // Surfaces only: no window, so any headless video driver will do.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // No subsystem is asked for, as surfaces work without one.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // The surfaces are owned inside Run, so they are freed before SDL_Quit.
  const int rc = pawlish::Run(std::vector<std::string>(argv + 1, argv + argc));
  SDL_Quit();
  return rc;
}
