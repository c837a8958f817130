#include "game/presentation/SkeletonQuads.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/QuadBatch.h"
#include "engine/scene/Node.h"

namespace pawlish {

void SkeletonQuads::Rebuild() {
  if (auto* figure = GetNode().GetComponent<SkeletonAnimation>()) figure->Refresh();
  Fill();
}

void SkeletonQuads::Fill() {
  auto* figure = GetNode().GetComponent<SkeletonAnimation>();
  auto* batch = GetNode().GetComponent<QuadBatch>();
  if (!figure || !batch) return;
  items_.clear();
  figure->GetSkeleton().BuildDrawList(items_);
  batch->quads.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    QuadBatch::Quad& q = batch->quads[i];
    q.picture = items_[i].picture;
    q.corners = items_[i].Corners();
    q.color = items_[i].color;
  }
}

}  // namespace pawlish
