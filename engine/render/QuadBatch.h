#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// Free quads in the node's own units, drawn together at the node's place in the draw order.
// Whatever poses many parts per frame (a skeleton's attachments) fills one of these.
class QuadBatch : public Component {
 public:
  struct Quad {
    std::string picture;  // empty: a flat colour
    // Bottom-left, bottom-right, top-right, top-left of the picture.
    std::array<Vec2, 4> corners;
    Color color;
  };
  std::vector<Quad> quads;
};

}  // namespace pawlish
