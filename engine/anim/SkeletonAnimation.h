#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/scene/Component.h"

namespace pawlish {

// A skeletal character on a node: its Update steps the animation state by dt × TimeScale(); the
// skeleton is posed from the state only when something reads it, so a figure nothing draws costs
// its timeline alone.  Skeleton space is the node's local space; the draw list is in world space.
class SkeletonAnimation : public Component {
 public:
  // Ends what the tracks play (raising "end"), then starts over with a new skeleton in its setup
  // pose; the state's listeners stay subscribed.  Null or empty data shows nothing.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return skeleton_.DataPtr(); }
  bool HasData() const { return !skeleton_.Data().Empty(); }

  // Posed from the state first.
  Skeleton& GetSkeleton() {
    Pose();
    return skeleton_;
  }
  AnimationState& State() { return state_; }

  // 0 freezes the figure: no time, no notifications.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

  void Update(float dt) override;
  // Poses the skeleton from the state without moving time (after changes made since Update).
  void Refresh() const;
  // Mirrors the figure (negative) or not, keeping its size; needs no pose.
  void SetFacing(float direction);

  // Bone space to world space; identity for an unknown bone.
  Transform2D BoneWorldTransform(std::string_view boneName) const;
  // Poses, then appends the shown attachments in world space, back to front.
  void BuildDrawList(std::vector<SkeletonDrawItem>& out);

 private:
  void Pose() const {
    if (!posed_) Refresh();
  }

  // Posing changes no state a reader can tell from an eager one, hence const through mutable.
  mutable Skeleton skeleton_;
  AnimationState state_;
  float timeScale_ = 1.f;
  mutable bool posed_ = true;
};

}  // namespace pawlish
