#pragma once

struct SDL_Surface;

namespace pawlish {

// Draws a non-negative number with a built-in 3x5 pixel font, so sheets need no font files.
class DigitLabel {
 public:
  // Top-left corner at x, y; pixel is the size of one font pixel.
  static void Draw(SDL_Surface* target, int number, int x, int y, int pixel, unsigned rgba);
  static int Width(int number, int pixel);
};

}  // namespace pawlish
