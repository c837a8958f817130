#pragma once
#include "engine/scene/Geometry.h"

union SDL_Event;

namespace pawlish {

class Input;

// SDL events into Input: the left mouse button is the finger (SDL reports touches as the mouse
// too); Escape and the platform's back key are back; F11 and Alt+Enter toggle full screen; F12 is
// the testers' panel; typed text and Backspace go to the field that listens.
class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}

  // `pixelsPerPoint`: output pixels per window point (2 on a doubled high-DPI screen).  True
  // when the event was input.
  bool HandleEvent(const SDL_Event& event, Vec2 pixelsPerPoint);

 private:
  Input& input_;
};

}  // namespace pawlish
