#include "engine/anim/SkeletonAnimation.h"

#include "engine/scene/Node.h"

namespace pawlish {

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  state_.SetData(data);
  const float scaleX = skeleton_.scaleX, scaleY = skeleton_.scaleY;
  const Color color = skeleton_.color;
  skeleton_ = Skeleton(std::move(data));
  // Facing and tint belong to the figure, not to its data.
  skeleton_.scaleX = scaleX;
  skeleton_.scaleY = scaleY;
  skeleton_.color = color;
  skeleton_.UpdateWorldTransform();
}

void SkeletonAnimation::Update(float dt) {
  state_.Update(dt * timeScale_);
  Refresh();
}

void SkeletonAnimation::Refresh() {
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

Transform2D SkeletonAnimation::BoneWorldTransform(std::string_view boneName) const {
  const int i = skeleton_.Data().FindBone(boneName);
  if (i < 0) return {};
  return GetNode().WorldTransform() * skeleton_.Bones()[i].world;
}

void SkeletonAnimation::BuildDrawList(std::vector<SkeletonDrawItem>& out) {
  Refresh();
  skeleton_.BuildDrawList(out, GetNode().WorldTransform());
}

}  // namespace pawlish
