/*
 * Owns the SDL window and its renderer, and answers what a frame loop asks of them: the pixel
 * scale, whether the window is visible or focused, which events call for a redraw, and how long to
 * sleep. Pacing runs from a start time given by the caller through FrameSeconds, which picks the
 * frame's length, to SleepRestOfFrame, which waits out the remainder.
 */
#include "apps/pawlish/AppWindow.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render_sdl/SdlRenderer.h"

namespace pawlish {

AppWindow::AppWindow(int width, int height, bool hidden) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  // A failure is logged, not thrown, and leaves window_ null with no renderer created.
  if (!window_) {
    Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 480, 270);
  renderer_ = SdlRenderer::CreateWindowRenderer(window_);
}

AppWindow::~AppWindow() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void AppWindow::ToggleFullScreen() {
  if (SDL_SetWindowFullscreen(window_, FullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("window: cannot change full screen: ") + SDL_GetError());
}

bool AppWindow::FullScreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

// Above 1 on high-density displays: a window 1280 points wide with 2560 pixels of output gives 2.
// A window without a size gives 1 by 1, which avoids dividing by zero.
Vec2 AppWindow::PixelsPerPoint() const {
  int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  SDL_GetRendererOutputSize(renderer_, &pixels, &pixelsHigh);
  if (points <= 0 || pointsHigh <= 0) return {1, 1};
  return {static_cast<float>(pixels) / points, static_cast<float>(pixelsHigh) / pointsHigh};
}

bool AppWindow::Shown() const {
  return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

// Every frame sleeps what is left of it, so the cap holds where presents do not wait for vsync
// (the software renderer, a hidden window, a frame like the last that presents nothing); where
// they do wait, nothing is left to sleep.
double AppWindow::FrameSeconds(int targetFps) const {
  // The longer of the target's and the display's frame wins: a target of 30 on a 60 Hz display
  // gives 1/30 s, and 120 gives 1/60 s. A target of 0 or less leaves the display's rate alone in
  // charge.
  const double target = targetFps > 0 ? 1.0 / targetFps : 0.0;
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  // SDL reports a rate of 0 when it is unknown; that, or a rate outside 30 to 240, falls back to
  // 60 Hz.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30 &&
      mode.refresh_rate <= 240)
    return std::max(target, 1.0 / mode.refresh_rate);
  return std::max(target, 1.0 / 60.0);
}

void AppWindow::SleepRestOfFrame(std::uint64_t frameStart, int targetFps) const {
  // The start must come from SDL_GetPerformanceCounter too, as the difference is divided by that
  // counter's frequency.
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / SDL_GetPerformanceFrequency();
  const double left = FrameSeconds(targetFps) - spent;
  // The cast drops the fraction, so 11.4 ms left sleeps for 11 and does not ask for more than
  // remains.
  if (left > 0.0005) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

bool AppWindow::LosesPicture(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

bool AppWindow::Focused() const {
  return Shown() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

}  // namespace pawlish
