#pragma once
#include <vector>

#include "engine/anim/SkeletonDrawItem.h"
#include "engine/scene/Component.h"

namespace pawlish {

// Hands the posed skeleton on its node to the renderer: each frame it refills the node's
// QuadBatch from the figure's attachments, in the node's own units.
class SkeletonQuads : public Component {
 public:
  void LateUpdate(float dt) override;
  // Also callable outside a frame (previews, tests).
  void Rebuild();

 private:
  std::vector<SkeletonDrawItem> items_;
};

}  // namespace pawlish
