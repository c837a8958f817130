/*
 * Looks up skeleton parts by name and places attachment pictures in bone space.
 */
#include "engine/anim/SkeletonData.h"

namespace pawlish {
namespace {

template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  // Linear search; the first match wins and -1 means none.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

Transform2D SkeletonAttachment::PictureToBone() const {
  // Picture y runs down and skeleton y up: move the pivot to the origin, flip, then place.
  const Transform2D fromPivot{1.f, 0.f, 0.f, -1.f, -pivot.x, pivot.y};
  // With pivot (10, 20), fromPivot sends picture point (10, 20) to (0, 0) and the top-left corner
  // to (-10, 20), up and to the left.
  return Transform2D::FromTRS(offset, rotation, {1.f, 1.f}) * fromPivot;
}

const SkeletonAttachment* SkeletonSkin::Find(int slot, const std::string& name) const {
  auto it = attachments.find(std::pair<int, std::string_view>(slot, name));
  return it == attachments.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skinName) const {
  const int i = IndexByName(skins, skinName);
  // The pointer reaches into the vector, so it lasts only while the data lives and the vector is
  // unchanged.
  return i < 0 ? nullptr : &skins[i];
}

const SkeletonClip* SkeletonData::FindAnimation(std::string_view animationName) const {
  const int i = IndexByName(animations, animationName);
  return i < 0 ? nullptr : &animations[i];
}

float SkeletonData::Mix(const std::string& from, const std::string& to) const {
  // Direction matters: (from, to) and (to, from) are separate entries.
  auto it = mixes.find({from, to});
  return it == mixes.end() ? defaultMix : it->second;
}

}  // namespace pawlish
