#pragma once
#include <vector>

#include "engine/anim/SkeletonDrawItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pawlish {

class QuadBatch;
class SkeletonAnimation;

// Hands the posed skeleton on its node to the renderer: each frame it refills the node's
// QuadBatch from the figure's attachments, in the node's own units.
class SkeletonQuads : public Component {
 public:
  // Whether anything draws the figures this run (on by default).  A run without a renderer
  // switches it off and saves the fill; switched on again, every figure refills next frame.
  static void SetDrawing(bool drawing) { drawing_ = drawing; }
  static bool Drawing() { return drawing_; }

  // The figure was posed in its Update this frame.
  void LateUpdate(float) override {
    if (drawing_) Fill();
  }
  // Poses first: callable outside a frame (previews, tests).
  void Rebuild();

 private:
  void Fill();

  std::vector<SkeletonDrawItem> items_;
  // Found once: looking components up by type every frame costs more than the fill.
  Ref<SkeletonAnimation> figure_;
  Ref<QuadBatch> batch_;
  static inline bool drawing_ = true;
};

}  // namespace pawlish
