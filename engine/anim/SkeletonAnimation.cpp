#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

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
  posed_ = true;  // the setup pose, which a cleared state gives too
}

void SkeletonAnimation::Update(float dt) {
  state_.Update(dt * timeScale_);
  posed_ = false;
}

void SkeletonAnimation::Refresh() const {
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
  posed_ = true;
}

void SkeletonAnimation::SetFacing(float direction) {
  const float x = direction > 0.f ? std::fabs(skeleton_.scaleX) : -std::fabs(skeleton_.scaleX);
  if (x == skeleton_.scaleX) return;
  skeleton_.scaleX = x;
  posed_ = false;  // the bones' world transforms start from it
}

Transform2D SkeletonAnimation::BoneWorldTransform(std::string_view boneName) const {
  Pose();
  const int i = skeleton_.Data().FindBone(boneName);
  if (i < 0) return {};
  return GetNode().WorldTransform() * skeleton_.Bones()[i].world;
}

void SkeletonAnimation::BuildDrawList(std::vector<SkeletonDrawItem>& out) {
  Pose();
  skeleton_.BuildDrawList(out, GetNode().WorldTransform());
}

}  // namespace pawlish
