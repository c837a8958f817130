#pragma once
#include <string>
#include <vector>

#include "tools/artpreview/SvgRaster.h"

namespace pawlish {

// Every SVG under a folder, fitted into numbered cells on a neutral grey, in path order.
class ContactSheet {
 public:
  static constexpr int CELL = 220;
  static constexpr int PADDING = 14;
  static constexpr int COLUMNS = 8;

  // Sorted relative paths of the SVG files under dir.
  static std::vector<std::string> Collect(const std::string& dir);
  // Cell i shows files[i] and carries the number i + 1.  Unreadable files get a red cell.
  static SurfacePtr Build(const std::string& dir, const std::vector<std::string>& files);
};

}  // namespace pawlish
