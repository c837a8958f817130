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
  // Whether anything draws the figures of the current game (on by default).  A game without a
  // renderer switches it off and saves the fill; switched on again, every figure refills next
  // frame.
  static void SetDrawing(bool drawing);
  static bool Drawing();

  void Awake() override;
  // The figure was posed in its Update this frame.
  void LateUpdate(float) override {
    if (*drawing_) Fill();
  }
  // Poses first: callable outside a frame (previews, tests).
  void Rebuild();

 private:
  void Fill();

  std::vector<SkeletonDrawItem> items_;
  // Found once: looking components up by type every frame costs more than the fill.
  Ref<SkeletonAnimation> figure_;
  Ref<QuadBatch> batch_;
  const bool* drawing_ = nullptr;  // this game's switch, found once
};

}  // namespace pawlish
