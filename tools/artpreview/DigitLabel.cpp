/*
 * Paints numbers onto a surface as small filled squares taken from a built-in glyph table. Each
 * digit is 3 font pixels wide and followed by a gap of one.
 */
#include "tools/artpreview/DigitLabel.h"

#include <SDL.h>

#include <string>

namespace pawlish {
namespace {

// Rows of each digit, three bits per row, top row first.
constexpr unsigned char GLYPHS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

int DigitLabel::Width(int number, int pixel) {
  const int digits = static_cast<int>(std::to_string(number).size());
  // The gap after the last digit is taken off: two digits at pixel 3 are 2 * 4 * 3 - 3 = 21 wide.
  return digits * 4 * pixel - pixel;
}

void DigitLabel::Draw(SDL_Surface* target, int number, int x, int y, int pixel, unsigned rgba) {
  const Uint32 colour = SDL_MapRGBA(target->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF,
                                    (rgba >> 8) & 0xFF, rgba & 0xFF);
  int left = x;
  for (char c : std::to_string(number)) {
    // A minus sign would index outside the table, so number must not be negative.
    const auto& glyph = GLYPHS[c - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        // The highest of the three bits is the left column: a row of 5 fills columns 0 and 2.
        if (glyph[row] & (4 >> col)) {
          SDL_Rect dot{left + col * pixel, y + row * pixel, pixel, pixel};
          SDL_FillRect(target, &dot, colour);
        }
      }
    }
    left += 4 * pixel;
  }
}

}  // namespace pawlish
