/*
 * Moves a character's carrying places onto its skeleton's bones each frame. LateUpdate first has
 * Resolve find the figure, the place nodes and the bone indices; these are kept, and looked up
 * again only while some are missing or the figure is gone.
 */
#include "game/presentation/CarryAtBones.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/presentation/SkeletonQuads.h"

namespace pawlish {

CarryAtBones& CarryAtBones::Add(Node& character, std::vector<Hold> holds) {
  CarryAtBones& carry = character.AddComponent<CarryAtBones>();
  carry.holds = std::move(holds);
  return carry;
}

bool CarryAtBones::Resolve() {
  if (!figure_) {
    figure_ = GetNode().GetComponentInChildren<SkeletonAnimation>(true);
    places_.clear();
  }
  if (!figure_ || !figure_->HasData()) return false;
  if (places_.size() == holds.size()) return true;
  // The places may be built after the figure; look until all are there.
  places_.clear();
  bones_.clear();
  for (const Hold& hold : holds) {
    Node* place = GetNode().Find(hold.place);
    // Leaves places_ shorter than holds, so the size check above fails next frame and the search
    // starts over.
    if (!place) return false;
    places_.emplace_back(place);
    bones_.push_back(figure_->SkeletonDataAsset()->FindBone(hold.bone));
  }
  return true;
}

void CarryAtBones::LateUpdate(float) {
  if (!SkeletonQuads::Drawing() || !Resolve()) return;
  // Mirrored by the node's scale (the assistant) or by the skeleton's (visitors).
  const bool mirrored = (figure_->GetNode().WorldTransform().TransformVector({1.f, 0.f}).x < 0.f) != (figure_->GetSkeleton().scaleX < 0.f);
  const float facing = mirrored ? -1.f : 1.f;
  for (size_t i = 0; i < holds.size(); ++i) {
    if (bones_[i] < 0 || !places_[i]) continue;
    const Vec2 at = figure_->BoneWorldTransform(holds[i].bone).TransformPoint({0.f, 0.f});
    places_[i]->SetPosition(at + Vec2{holds[i].offset.x * facing, holds[i].offset.y});
  }
}

}  // namespace pawlish
