#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

enum class FillMethod { None, Radial, Horizontal };

// UI picture sized by the node's UIRect.  A fill shows `fillAmount` of it: clockwise from the
// top for Radial, from the left for Horizontal; the renderer clamps the amount to [0, 1].
class Image : public Component {
 public:
  std::string picture;
  Color color;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;
  bool preserveAspect = false;
};

}  // namespace pawlish
