// pawlish: the game window.
//   pawlish [--size WxH] [--screenshot FILE.png [--after SECONDS]]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/pawlish/AppOptions.h"
#include "apps/pawlish/AppWindow.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "game/app/BootScene.h"
#include "game/app/Game.h"

namespace pawlish {
namespace {

constexpr float SCREENSHOT_STEP = 1.f / 60.f;
constexpr double CAPPED_FRAME = 1.0 / 60.0;
// Even with vsync some frames do not wait (a hidden or minimised window); never spin.
constexpr double VSYNC_FLOOR_FRAME = 1.0 / 240.0;

std::filesystem::path DataDir() {
  if (const char* dir = std::getenv("PAWLISH_DATA_DIR"); dir && *dir) return dir;
  char* pref = SDL_GetPrefPath("", "pawlish");
  if (!pref) {
    Log::Warning(std::string("app: no per-user data folder (") + SDL_GetError() + "); progress is not saved");
    return {};
  }
  std::filesystem::path dir(pref);
  SDL_free(pref);
  return dir;
}

double Seconds(Uint64 from, Uint64 to) { return static_cast<double>(to - from) / SDL_GetPerformanceFrequency(); }

int Run(const AppOptions& options) {
  const bool screenshot = !options.screenshot.empty();
  AppWindow window(options.width, options.height, screenshot);
  if (!window.Ok()) return 1;

  GameOptions gameOptions;
  gameOptions.dataDir = DataDir();
  if (!screenshot) gameOptions.seed = std::random_device{}();
  Game game(gameOptions);
  Camera& camera = game.Singleton<Camera>();
  SdlRenderer renderer(window.Renderer(), game.ContentDir());
  camera.SetViewport(renderer.OutputSize());
  Input& input = game.Emplace<Input>(std::make_unique<Input>(game.GetScene().Root(), camera));
  if (screenshot)
    game.Emplace<AudioDevice>(std::make_unique<NullAudioDevice>());
  else
    game.Emplace<AudioDevice>(std::make_unique<SdlAudioDevice>(game.ContentDir()));
  input.onToggleFullScreen += [&] { window.ToggleFullScreen(); };
  BuildBootScene(game);

  if (screenshot) {
    const int frames = static_cast<int>(options.after / SCREENSHOT_STEP + 0.5f);
    for (int i = 0; i < frames; ++i) game.Tick(SCREENSHOT_STEP);
    renderer.Draw(game.GetScene().Root(), camera);
    const bool saved = renderer.SaveScreenshot(options.screenshot);
    if (saved) Log::Info("app: saved " + options.screenshot);
    return saved ? 0 : 1;
  }

  SdlInput sdlInput(input);
  const double minFrame = renderer.HasVsync() ? VSYNC_FLOOR_FRAME : CAPPED_FRAME;
  Uint64 last = SDL_GetPerformanceCounter();
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.Prefs().Flush();
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) renderer.OnDeviceReset();
      sdlInput.HandleEvent(event, window.PixelsPerPoint());
    }
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    camera.SetViewport(renderer.OutputSize());
    game.Tick(static_cast<float>(Seconds(last, frameStart)));  // Time clamps a hitch
    last = frameStart;
    renderer.Draw(game.GetScene().Root(), camera);
    renderer.Present();
    const double left = minFrame - Seconds(frameStart, SDL_GetPerformanceCounter());
    if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  game.Prefs().Flush();
  return 0;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  const pawlish::AppOptions options = pawlish::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "pawlish: %s\n%s", options.error.c_str(), pawlish::AppOptions::Usage());
    return 2;
  }
  // A screenshot needs no screen: without a display, draw off-screen.
  if (!options.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawlish: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  const int rc = pawlish::Run(options);
  SDL_Quit();
  return rc;
}
