// pawlish-bench-bare-loop: the yardstick of the window benchmark.  A bare SDL2 program that opens
// a window, clears it and presents at the display's refresh (a sleeping 60 fps cap where presents
// do not wait), made the way the game makes its renderer, and prints the same frame statistics
// line as `pawlish --frame-stats`.
//   pawlish-bench-bare-loop [SECONDS] [WxH]     (default 5 s, 1280x720)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "apps/pawlish/FrameStats.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  int width = 1280, height = 720;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
  pawlish::FrameStats stats;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  // As the game makes it (SdlRenderer::CreateWindowRenderer), without linking the game.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_DisplayMode mode{};
  double target = 1.0 / 60.0;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate >= 30 &&
      mode.refresh_rate <= 240)
    target = 1.0 / mode.refresh_rate;
  bool first = true;
  for (bool running = true; running;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 46, 36, 41, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first) {
      std::printf("bare: first frame %.3f s\n", pawlish::FrameStats::SinceProcessStart());
      stats.Restart();
      first = false;
    }
    stats.Frame(true);
    if (stats.Done(seconds)) running = false;
    const double left =
        target - static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  stats.Print("bare");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
