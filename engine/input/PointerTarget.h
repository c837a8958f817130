#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

struct PointerEvent {
  Vec2 screen;  // output pixels, y down
  Vec2 world;   // the same point through the camera
};

// Receives the finger on a UI node (inside its rect) or a world node (inside its Collider2D), or
// on any node below it that has no receiver of its own.  Silent while a CanvasGroup above
// forbids interaction.
class PointerTarget : public Component {
 public:
  Callback<const PointerEvent&> onPointerDown;
  Callback<const PointerEvent&> onPointerUp;
  // Released over the node it was pressed on.
  Callback<const PointerEvent&> onClick;
  // The finger landed on it, or was dragged onto it.
  Callback<const PointerEvent&> onPointerEnter;
};

}  // namespace pawlish
