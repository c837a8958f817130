/*
 * Turns SDL events into calls on an Input held by reference, which must outlive this object. Mouse
 * positions are scaled to output pixels first, while keys and typed text go straight to Input's
 * callbacks. A false result means that nothing was called.
 */
#include "engine/input_sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace pawlish {

bool SdlInput::HandleEvent(const SDL_Event& event, Vec2 pixelsPerPoint) {
  // With 2 pixels per point, a click at (100, 50) arrives as (200, 100).
  auto at = [&](int x, int y) { return Vec2{x * pixelsPerPoint.x, y * pixelsPerPoint.y}; };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      input_.PointerDown(at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      input_.PointerUp(at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      input_.PointerMove(at(event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports y negated, so it is turned back to keep the sign the same for
      // every mouse.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches == 0) return false;
      input_.Wheel(static_cast<float>(notches));
      return true;
    }
    case SDL_WINDOWEVENT:
      // The button's release may never arrive once focus is gone, so the press ends here.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      input_.CancelPointer();
      return true;
    case SDL_KEYDOWN: {
      // A held key acts once per press, Backspace included.
      if (event.key.repeat) return false;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        input_.Back();
        return true;
      }
      if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
        input_.ToggleFullScreen();
        return true;
      }
      if (key == SDLK_F12) {
        input_.onDebugPanel();
        return true;
      }
      if (key == SDLK_BACKSPACE) {
        input_.onErase();
        return true;
      }
      return false;
    }
    case SDL_TEXTINPUT:
      input_.onText(event.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace pawlish
