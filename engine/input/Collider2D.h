#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

enum class ColliderShape { Box, Circle };

// The touchable shape of a world node, in its own units (so it scales and turns with the node).
class Collider2D : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  Vec2 offset;          // centre
  Vec2 size{1, 1};      // box
  float radius = 0.5f;  // circle

  bool Contains(Vec2 worldPoint) const;
};

}  // namespace pawlish
