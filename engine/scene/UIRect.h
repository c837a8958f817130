#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// Rectangle of a UI node on the 1920×1080 reference canvas.  `anchor` is the point of the
// parent's rectangle the node's local position is measured from; `pivot` is the node's own
// origin within its rectangle (both 0…1, y up).
class UIRect : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace pawlish
