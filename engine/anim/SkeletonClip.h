#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace pawlish {

// How a key eases into the next one.  Bezier is the usual cubic from (0, 0) to (1, 1) with two
// control points, the x of each kept in [0, 1] so time runs forward.
struct SkeletonCurve {
  enum class Type { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float x1 = 0.f, y1 = 0.f, x2 = 1.f, y2 = 1.f;

  // Eased progress for t in [0, 1] between a key and the next.
  float Apply(float t) const;
};

// Local pose of one bone, the values the timelines drive.
struct SkeletonBonePose {
  float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
};

// A whole pose being built while animations are blended.  Attachment names point into the
// skeleton's slots or the clips' keys and live as long as those do; null shows nothing.
struct SkeletonPose {
  std::vector<SkeletonBonePose> bones;
  std::vector<Color> colors;
  std::vector<const std::string*> attachments;

  // Bones and colours blend by `alpha`; attachments cannot blend, so they follow `to` at once.
  static SkeletonPose Mix(const SkeletonPose& from, const SkeletonPose& to, float alpha);
};

struct SkeletonKey {
  float time = 0.f;
  float x = 0.f, y = 0.f;  // rotate keys use x
  SkeletonCurve curve;     // towards the next key
};

// Bone values relative to the setup pose: rotate adds degrees, translate adds an offset, scale
// multiplies; so a key of 0 (or 1 for scale) is the setup pose.
struct SkeletonBoneTimeline {
  enum class Property { Rotate, Translate, Scale };
  int bone = 0;
  Property property = Property::Rotate;
  std::vector<SkeletonKey> keys;  // ascending time

  Vec2 Sample(float time) const;
};

struct SkeletonAttachmentKey {
  float time = 0.f;
  std::string name;  // empty clears the slot
};

struct SkeletonColorKey {
  float time = 0.f;
  Color color;
  SkeletonCurve curve;
};

struct SkeletonSlotTimeline {
  int slot = 0;
  std::vector<SkeletonAttachmentKey> attachments;  // ascending time
  std::vector<SkeletonColorKey> colors;            // ascending time
};

struct SkeletonEventKey {
  float time = 0.f;
  std::string name;
};

// One named animation: keyed timelines over `duration` seconds and named event keys.
struct SkeletonClip {
  std::string name;
  float duration = 0.f;
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonSlotTimeline> slots;
  std::vector<SkeletonEventKey> events;  // ascending time

  // Overwrites the keyed values of `pose` with the clip's values at `time`, relative to `setup`.
  // Before its first key a timeline leaves the pose alone.
  void Apply(SkeletonPose& pose, const std::vector<SkeletonBonePose>& setup, float time) const;
};

}  // namespace pawlish
