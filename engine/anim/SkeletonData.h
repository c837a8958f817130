#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonClip.h"
#include "engine/scene/Geometry.h"

namespace pawlish {

// Lengths are in the skeleton's units (world units once loaded), y up, angles in degrees
// counter-clockwise.

struct SkeletonBoneData {
  std::string name;
  int parent = -1;  // always an earlier bone, so bones update in order
  SkeletonBonePose setup;
  float length = 0.f;  // along the bone's x axis; informative (debug drawing, tools)
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty shows nothing
  Color color;
};

// A picture hung on a slot's bone.
struct SkeletonAttachment {
  std::string picture;  // content path, "art/characters/barry/head.svg"
  Vec2 offset;          // where the pivot sits in the bone's space
  float rotation = 0.f;
  Vec2 size;            // width and height of the drawn picture
  Vec2 pivot;           // measured from the picture's top-left corner, y down

  // Maps picture space (from the top-left corner, y down, in skeleton units) to bone space.
  Transform2D PictureToBone() const;
};

// Orders (slot, name) keys and finds them by a borrowed name, so a lookup copies no string.
struct SkeletonAttachmentKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
  }
};

struct SkeletonSkin {
  std::string name;
  std::map<std::pair<int, std::string>, SkeletonAttachment, SkeletonAttachmentKeyLess> attachments;  // (slot, name)

  const SkeletonAttachment* Find(int slot, const std::string& name) const;
};

// Setup data of one character, shared by all its instances and never changed once loaded.
// An empty one (no bones) is what a broken file gives: it animates and draws nothing.
struct SkeletonData {
  static constexpr const char* DEFAULT_SKIN = "default";

  std::string name;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;  // in draw order, back to front
  std::vector<SkeletonSkin> skins;
  std::vector<SkeletonClip> animations;
  float defaultMix = 0.f;                                     // crossfade seconds between any two
  std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) overrides

  bool Empty() const { return bones.empty(); }
  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const SkeletonSkin* FindSkin(std::string_view skinName) const;
  const SkeletonClip* FindAnimation(std::string_view animationName) const;
  float Mix(const std::string& from, const std::string& to) const;
};

}  // namespace pawlish
