#pragma once
#include <string>

#include "tools/artpreview/SvgRaster.h"

namespace pawlish {

// Lays pictures over a backdrop to judge proportions and palette together.
// Scene file: '#' starts a comment; the first entry is the backdrop, drawn at its own size;
// every further line is "PATH X Y [SCALE]" with the picture's bottom centre put at X, Y
// (backdrop pixels).  Paths are relative to the scene file.
class MockScene {
 public:
  // Empty with a message in Error() when the file or a picture cannot be read.
  static SurfacePtr Build(const std::string& sceneFile);
  static const std::string& Error();
};

}  // namespace pawlish
