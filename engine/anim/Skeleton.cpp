/*
 * Holds the changeable pose of a figure over shared, constant SkeletonData and turns it into a
 * list of pictures to draw. Bones and slots sit at the same indices as in the data, so an index
 * found there works here too. After poses or scale change, UpdateWorldTransform must run before a
 * draw list is built, since drawing reads the stored bone transforms.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace pawlish {

// Null data is replaced by an empty SkeletonData, so the other methods need no check. Bones, slots
// and skins keep raw pointers into the data, which data_ keeps alive.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
  defaultSkin_ = data_->FindSkin(SkeletonData::DEFAULT_SKIN);
  skin_ = defaultSkin_;
  bones_.reserve(data_->bones.size());
  for (const SkeletonBoneData& b : data_->bones) bones_.push_back({&b, b.setup, {}});
  slots_.reserve(data_->slots.size());
  for (const SkeletonSlotData& s : data_->slots) slots_.push_back({&s, s.attachment, s.attachment, s.color});
  UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view boneName) {
  const int i = data_->FindBone(boneName);
  return i < 0 ? nullptr : &bones_[i];
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view slotName) {
  const int i = data_->FindSlot(slotName);
  return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int i = data_->FindSlot(slotName);
  if (i < 0) {
    Log::Warning("Skeleton " + data_->name + ": no slot \"" + std::string(slotName) + "\"");
    return false;
  }
  const std::string name(attachmentName);
  // An empty name skips the lookup because it means showing nothing.
  if (!name.empty() && !FindAttachment(i, name)) {
    Log::Warning("Skeleton " + data_->name + ": slot \"" + std::string(slotName) + "\" has no attachment \"" + name +
                 "\"");
    return false;
  }
  // The base changes too; otherwise an animation falling back to it would bring the old attachment
  // back.
  slots_[i].baseAttachment = name;
  slots_[i].attachment = name;
  return true;
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const SkeletonSkin* skin = data_->FindSkin(skinName);
  if (!skin) {
    Log::Warning("Skeleton " + data_->name + ": no skin \"" + std::string(skinName) + "\"");
    return false;
  }
  // Slots store attachment names, not pointers, so the new skin shows at the next draw list. A
  // name found in neither skin is then not drawn.
  skin_ = skin;
  return true;
}

const SkeletonAttachment* Skeleton::FindAttachment(int slot, const std::string& attachmentName) const {
  if (skin_)
    if (const SkeletonAttachment* a = skin_->Find(slot, attachmentName)) return a;
  return defaultSkin_ && defaultSkin_ != skin_ ? defaultSkin_->Find(slot, attachmentName) : nullptr;
}

// Skin, figure scale and figure colour are left as they are.
void Skeleton::SetToSetupPose() {
  for (Bone& b : bones_) b.pose = b.data->setup;
  for (Slot& s : slots_) {
    s.baseAttachment = s.data->attachment;
    s.attachment = s.data->attachment;
    s.color = s.data->color;
  }
  UpdateWorldTransform();
}

// One pass suffices only if parents stand before their children in the data, as a child reads its
// parent's fresh transform. With scaleX = -1, a parentless bone at x = 10 lands at -10.
void Skeleton::UpdateWorldTransform() {
  const Transform2D root = Transform2D::FromTRS({}, 0.f, {scaleX, scaleY});
  for (Bone& b : bones_) {
    const Transform2D local = Transform2D::FromTRS({b.pose.x, b.pose.y}, b.pose.rotation, {b.pose.scaleX, b.pose.scaleY});
    b.world = (b.data->parent < 0 ? root : bones_[b.data->parent].world) * local;
  }
}

void Skeleton::BuildDrawList(std::vector<SkeletonDrawItem>& out, const Transform2D& parent) const {
  WriteDrawList(out, out.size(), parent);
}

void Skeleton::RefillDrawList(std::vector<SkeletonDrawItem>& out, const Transform2D& parent) const {
  WriteDrawList(out, 0, parent);
}

void Skeleton::WriteDrawList(std::vector<SkeletonDrawItem>& out, size_t from, const Transform2D& parent) const {
  size_t n = from;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.attachment.empty()) continue;
    const SkeletonAttachment* a = FindAttachment(static_cast<int>(i), slot.attachment);
    if (!a) continue;
    const Color tint{color.r * slot.color.r, color.g * slot.color.g, color.b * slot.color.b, color.a * slot.color.a};
    // Hidden and fully transparent slots take no entry, so an item's position in the list can
    // differ from its slot index.
    if (tint.a <= 0.f) continue;
    if (n == out.size()) out.emplace_back();
    SkeletonDrawItem& item = out[n++];
    item.picture = a->picture;  // same text as last frame: no allocation
    item.size = a->size;
    // Applied right to left: picture to bone, bone to skeleton, then the caller's space.
    item.transform = parent * bones_[slot.data->bone].world * a->PictureToBone();
    item.color = tint;
    item.slot = static_cast<int>(i);
  }
  // Cuts leftovers: refilling a list of 5 with 3 items leaves 3, while appending 3 to 5 keeps all
  // 8.
  out.resize(n);
}

}  // namespace pawlish
