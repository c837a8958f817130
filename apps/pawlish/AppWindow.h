#pragma once
#include <cstdint>

#include "engine/scene/Geometry.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace pawlish {

// The game's window and its SDL renderer: resizable, high-DPI aware, desktop full screen on
// toggle.
class AppWindow {
 public:
  static constexpr const char* TITLE = "Pawlish";

  // Check Ok(); the log says what failed.
  AppWindow(int width, int height, bool hidden);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  bool Ok() const { return window_ && renderer_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  void ToggleFullScreen();
  bool FullScreen() const;
  // Output pixels per window point, for mouse coordinates.
  Vec2 PixelsPerPoint() const;
  // False while minimised or hidden: nothing to draw for.
  bool Shown() const;
  // The player is looking at the game: shown and holding the keyboard focus.
  bool Focused() const;
  // The frame time to hold: the game's target frame rate (none: 0), never faster than the display's
  // refresh where that is known and sensible, else 60 fps.  Every frame sleeps what is left of it,
  // so the cap holds where presents do not wait for vsync.
  double FrameSeconds(int targetFps) const;
  // Sleeps what is left of the frame that began at `frameStart` (an SDL performance count).
  void SleepRestOfFrame(std::uint64_t frameStart, int targetFps) const;
  // Whether `event` says the window lost what it showed (exposed, shown, resized...).
  static bool LosesPicture(const SDL_Event& event);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace pawlish
