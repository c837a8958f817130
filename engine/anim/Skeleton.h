#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDrawItem.h"

namespace pawlish {

// One posed instance of a SkeletonData: bones with their local pose and transform, slots with
// the attachment and colour they show.
class Skeleton {
 public:
  struct Bone {
    const SkeletonBoneData* data;
    SkeletonBonePose pose;
    Transform2D world;  // bone space to skeleton space (the owning node's space)
  };
  struct Slot {
    const SkeletonSlotData* data;
    // What animations fall back to where they do not key the slot: the setup attachment or
    // the last SetAttachment.
    std::string baseAttachment;
    std::string attachment;  // shown now; empty shows nothing
    Color color;
  };

  // Null data gives an empty skeleton.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* FindBone(std::string_view boneName);
  Slot* FindSlot(std::string_view slotName);

  // Shows `attachmentName` on the slot (empty clears it) until changed again; animations that
  // key the slot still override it while they play.  An unknown slot or an attachment the skin
  // does not have logs a warning and changes nothing.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  // Attachments are looked up in the skin first, then in the "default" skin.  Unknown: a
  // warning and the skin stays.
  bool SetSkin(std::string_view skinName);
  const SkeletonSkin* Skin() const { return skin_; }
  const SkeletonAttachment* FindAttachment(int slot, const std::string& attachmentName) const;

  void SetToSetupPose();
  // Recomputes every bone's transform from its pose, the skeleton's scale at the root.
  void UpdateWorldTransform();
  // Appends the shown attachments back to front, mapped by `parent` (identity: skeleton space).
  void BuildDrawList(std::vector<SkeletonDrawItem>& out, const Transform2D& parent = {}) const;
  // The same list in place of what `out` held, reusing its entries: a figure redrawn every frame
  // allocates nothing once its list has grown.
  void RefillDrawList(std::vector<SkeletonDrawItem>& out, const Transform2D& parent = {}) const;

  // Mirroring (-1) and sizing of the whole figure.
  float scaleX = 1.f, scaleY = 1.f;
  Color color;

 private:
  // Writes the shown attachments from index `from` on, overwriting entries already there.
  void WriteDrawList(std::vector<SkeletonDrawItem>& out, size_t from, const Transform2D& parent) const;

  std::shared_ptr<const SkeletonData> data_;
  const SkeletonSkin* skin_ = nullptr;
  const SkeletonSkin* defaultSkin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace pawlish
