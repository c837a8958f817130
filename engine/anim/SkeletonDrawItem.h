#pragma once
#include <array>
#include <string>

#include "engine/scene/Geometry.h"

namespace pawlish {

// One picture of a posed skeleton, what a renderer replays: slots come back to front.
// `transform` maps picture space (from the picture's top-left corner, y down, in world units;
// the picture covers [0, size.x] × [0, size.y]) to the space the list was built in.  The map
// flips y, and mirroring flips it back, so renderers should draw both windings; the corners are
// always the picture's own, so texture coordinates follow them.
struct SkeletonDrawItem {
  std::string picture;  // content path, "art/characters/barry/head.svg"
  Vec2 size;            // drawn size in world units: rasterise at size × pixels per unit
  Transform2D transform;
  Color color;  // skeleton × slot tint and alpha; the node's Opacity() is the renderer's to apply
  int slot = 0;

  // Bottom-left, bottom-right, top-right, top-left of the picture (QuadBatch's order).
  std::array<Vec2, 4> Corners() const {
    return {transform.TransformPoint({0.f, size.y}), transform.TransformPoint({size.x, size.y}),
            transform.TransformPoint({size.x, 0.f}), transform.TransformPoint({0.f, 0.f})};
  }
};

}  // namespace pawlish
