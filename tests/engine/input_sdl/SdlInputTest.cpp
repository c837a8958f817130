/*
 * Feeds hand-built SDL events to one SdlInput wired to the fixture's input object and checks what
 * comes out the other side. Clicks show up in the fixture's log, while back, full screen and wheel
 * are counted or collected by callbacks subscribed on that input. Every HandleEvent call also gets
 * the scale from window points to output pixels.
 */
#include "engine/input_sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace pawlish {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled in.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, MouseIsTheFingerInOutputPixelsAndKeysRaiseBackAndFullScreen) {
  InputFixture f;
  f.UiButton("ok", {1500, 800}, {100, 100});  // 280 pixels from the top
  SdlInput sdl(f.input);
  const Vec2 doubled{2, 2};  // a high-DPI window: 960 × 540 points over 1920 × 1080 pixels
  // Times the scale, (750, 140) is pixel (1500, 280); 1080 - 280 = 800 turns that into the
  // button's height counted from the bottom.
  sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 750, 140), doubled);
  sdl.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 750, 140), doubled);
  EXPECT_EQ(f.log, (std::vector<std::string>{"click ok"}));

  int back = 0, fullScreen = 0;
  f.input.onBack += [&] { ++back; };
  f.input.onToggleFullScreen += [&] { ++fullScreen; };
  sdl.HandleEvent(Key(SDLK_ESCAPE), doubled);
  sdl.HandleEvent(Key(SDLK_ESCAPE, KMOD_NONE, 1), doubled);  // held down: once
  sdl.HandleEvent(Key(SDLK_F11), doubled);
  sdl.HandleEvent(Key(SDLK_RETURN, KMOD_LALT), doubled);
  sdl.HandleEvent(Key(SDLK_RETURN), doubled);
  EXPECT_EQ(back, 1);
  // F11 and Alt+Return make the two; Return without Alt adds nothing.
  EXPECT_EQ(fullScreen, 2);

  // The wheel in notches, away from the player positive whichever way the system flips it.
  std::vector<float> wheel;
  f.input.onWheel += [&](float notches) { wheel.push_back(notches); };
  // A flipped event has its sign reversed, so 1 arrives as -1. The zero turn calls nobody, which
  // is why four events leave three entries.
  const std::pair<int, Uint32> turns[] = {{1, SDL_MOUSEWHEEL_NORMAL}, {-2, SDL_MOUSEWHEEL_NORMAL},
                                          {1, SDL_MOUSEWHEEL_FLIPPED}, {0, SDL_MOUSEWHEEL_NORMAL}};
  for (const auto& [y, direction] : turns) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    sdl.HandleEvent(e, doubled);
  }
  EXPECT_EQ(wheel, (std::vector<float>{1, -2, -1}));
}

}  // namespace
}  // namespace pawlish
