// pawlish-bench-render: CPU time of one frame of a busy level (Game::Tick plus drawing the
// whole scene) at 1280×720 with SDL's software renderer, off-screen.
//   pawlish-bench-render [FRAMES]
//   pawlish-bench-render --script      prints the driver lines that set the level up (for the
//                                      window benchmark's busy level) and exits
// The level is a long busy one played by the autoplayer for a while first, so visitors wait,
// stations work and the hands are full; then the autoplayer keeps playing between measured
// frames.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "apps/driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render_sdl/SdlRenderer.h"
#include "game/floor/CameraScaler.h"
#include "game/base/Game.h"
#include "game/app/HeadlessGame.h"
#include "game/ui/UIManager.h"

namespace pawlish {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720, WARM_UP = 60;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

// A long level that keeps all three counters busy: a visitor every 6 s, each wanting a service
// and a toy, so the measured frames never reach the level's end.
std::string BusyLevel() {
  const char* kinds[] = {"Barry", "Lizy", "Nolan", "Stacy"};
  const char* pets[] = {"CAT1", "DOG1", "DOG2"};
  const char* services[] = {"BATH", "GROOMING1", "BATH"};
  const char* items[] = {"ITEM_1", "ITEM_2", "ITEM_3"};
  std::string visitors;
  for (int i = 0; i < 60; ++i) {
    if (i) visitors += ",";
    visitors += std::string(R"({"visitorType":")") + kinds[i % 4] + R"(","appearTime":)" + std::to_string(i * 6) +
                R"(,"animal":")" + pets[i % 3] + R"(","services":[")" + services[i % 3] + R"("],"items":[")" +
                items[i % 3] + R"("],"patienceDurations":[40,20,12]})";
  }
  return std::string(R"({"cmd":"level","index":4,"level":{"mainGoal":{"eventType":"SERVE_CLIENTS","targetValue":60},)") +
         R"("timeLimit":900,"spawner1Interaction":true,"spawner2Interaction":true,"spawner3Interaction":true,"visitors":[)" +
         visitors + "]}}";
}

// The level set up and played for 25 s.
std::vector<std::string> SetupLines() {
  return {R"({"cmd":"reset","seed":3})", R"({"cmd":"player","set":{"currentLevelIndex":4,"visitorPatiencePowerUpCount":2}})",
          BusyLevel(), R"({"cmd":"autoplay","maxSeconds":25})"};
}

int Run(int frames) {
  Log::SetEchoToStderr(false);
  std::ostream discard(nullptr);
  Driver driver(discard, {});
  for (const std::string& line : SetupLines()) driver.RunLine(line);
  HeadlessGame& session = *driver.Session();
  Game& game = session.GetGame();
  // The driver plays without screens; the window shows the level's HUD over it.
  UIManager::Instance().ShowHUD(true);

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "pawlish-bench-render: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  int result = 0;
  {
    SdlRenderer renderer(sdl, game.ContentDir());
    Camera& camera = game.Singleton<Camera>();
    camera.SetViewport({WIDTH, HEIGHT});
    camera.SetSize(CameraScaler(&camera).InGameOthographicSize());
    renderer.SetOutputFormat(SDL_PIXELFORMAT_RGBA32);

    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    for (int i = -WARM_UP; i < frames; ++i) {
      // Keep the level busy: the autoplayer plays a second at a time between measured frames.
      if (i % 60 == 0) driver.RunLine(R"({"cmd":"autoplay","maxSeconds":1})");
      const double start = ThreadSeconds();
      session.Frame();
      renderer.Draw(game.GetScene().Root(), camera);
      const double took = ThreadSeconds() - start;
      if (i >= 0) times.push_back(took * 1000.0);
    }
    const double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    std::printf("frames %d at %dx%d, software renderer\n", frames, WIDTH, HEIGHT);
    std::printf("frame CPU time (logic + drawing): median %.3f ms, p99 %.3f ms\n", median, p99);
    std::printf("targets: median <= 4 ms %s, p99 <= 8 ms %s\n", median <= 4.0 ? "met" : "MISSED",
                p99 <= 8.0 ? "met" : "MISSED");
    result = median <= 4.0 && p99 <= 8.0 ? 0 : 3;
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  return result;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--script") {
    for (const std::string& line : pawlish::SetupLines()) std::printf("%s\n", line.c_str());
    return 0;
  }
  const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pawlish-bench-render: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  const int rc = pawlish::Run(frames);
  SDL_Quit();
  return rc;
}
