/*
 * Tests a world point by moving it into the node's own units and measuring from the shape's
 * centre; points on the edge count as inside.
 */
#include "engine/input/Collider2D.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace pawlish {

bool Collider2D::Contains(Vec2 worldPoint) const {
  const Vec2 local = GetNode().InverseTransformPoint(worldPoint) - offset;
  if (shape == ColliderShape::Circle) return local.SqrMagnitude() <= radius * radius;
  return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

}  // namespace pawlish
