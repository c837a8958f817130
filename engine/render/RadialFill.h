#pragma once
#include <vector>

#include "engine/scene/Geometry.h"

namespace pawlish {

// Triangle fan of a radial fill over the unit square (x right, y up): the centre first, then
// points along the border clockwise from the top middle, covering `amount` (clamped to 0…1) of
// the turn.  The angle is measured in the square's own proportions, so 0.25 is exactly the
// top-right quadrant of any rectangle.  Fewer than three points: nothing to draw.
std::vector<Vec2> RadialFillFan(float amount);

}  // namespace pawlish
