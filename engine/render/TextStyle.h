#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// How the Text on the same node is drawn, beyond what the text itself says.
class TextStyle : public Component {
 public:
  bool bold = false;  // the whole text in the heading weight
  // An outline around the glyphs, in rect units (0: none); keeps HUD numbers legible on the art.
  float outlineWidth = 0.f;
  Color outlineColor{0, 0, 0, 1};
  // A drop shadow offset in rect units, y up ({0, 0}: none).
  Vec2 shadowOffset;
  Color shadowColor{0, 0, 0, 0.5f};
  // Pictures of the inline "<sprite=N>" icons.
  std::vector<std::string> sprites;
};

}  // namespace pawlish
