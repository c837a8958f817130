#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// World-space picture; drawn in the node's layer and draw order, tinted and faded by Opacity().
class Sprite : public Component {
 public:
  std::string picture;  // asset path, "art/bath.svg"
  Color color;
  bool flipX = false;
  Vec2 size{100, 100};  // world units before the node's scale
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace pawlish
