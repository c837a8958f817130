/*
 * Finds SVG files and draws them into one grid image. The list from Collect is handed to Build,
 * whose labels follow its order, so a caller printing the same list can match numbers to paths.
 */
#include "tools/artpreview/ContactSheet.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "tools/artpreview/DigitLabel.h"

namespace pawlish {

std::vector<std::string> ContactSheet::Collect(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      files.push_back(std::filesystem::relative(entry.path(), dir).generic_string());
    }
  }
  // Directory iteration has no fixed order; sorting keeps the numbers repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

SurfacePtr ContactSheet::Build(const std::string& dir, const std::vector<std::string>& files) {
  // An empty list counts as one cell, which avoids dividing by zero below and gives a plain grey
  // sheet.
  const int count = std::max<int>(1, static_cast<int>(files.size()));
  const int columns = std::min(COLUMNS, count);
  // Rounds up: 10 files in 8 columns give (10 + 7) / 8 = 2 rows.
  const int rows = (count + columns - 1) / columns;
  SurfacePtr sheet = SvgRaster::Blank(columns * CELL, rows * CELL, 0x8E8E8EFF);
  if (!sheet) return nullptr;

  const int box = CELL - 2 * PADDING;
  for (int i = 0; i < static_cast<int>(files.size()); ++i) {
    const int cellX = (i % columns) * CELL;
    const int cellY = (i / columns) * CELL;
    SDL_Rect cell{cellX + 2, cellY + 2, CELL - 4, CELL - 4};
    SurfacePtr picture = SvgRaster::Load(dir + "/" + files[i], box, box);
    SDL_FillRect(sheet.get(), &cell,
                 SDL_MapRGBA(sheet->format, picture ? 0xA4 : 0xD0, picture ? 0xA4 : 0x40,
                             picture ? 0xA4 : 0x40, 0xFF));
    if (picture) {
      SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
      // Centres the picture, which may be smaller than the box: one of 192x96 starts 62 pixels
      // below the cell's top.
      SDL_Rect at{cellX + (CELL - picture->w) / 2, cellY + (CELL - picture->h) / 2, picture->w,
                  picture->h};
      SDL_BlitSurface(picture.get(), nullptr, sheet.get(), &at);
    }
    DigitLabel::Draw(sheet.get(), i + 1, cellX + 6, cellY + 6, 3, 0x202020FF);
  }
  return sheet;
}

}  // namespace pawlish
