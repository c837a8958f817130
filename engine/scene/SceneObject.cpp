#include "engine/scene/SceneObject.h"

#include <vector>

namespace pawlish {

namespace {

struct Slot {
  SceneObject* object = nullptr;
  uint32_t generation = 1;
};

// Game-thread only, like the rest of the scene.
struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

SceneObject::SceneObject() {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  handle_ = {index, r.slots[index].generation};
}

SceneObject::~SceneObject() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[handle_.index];
  slot.object = nullptr;
  // Skip 0 on wrap-around: it marks the empty handle.
  if (++slot.generation == 0) slot.generation = 1;
  r.freeSlots.push_back(handle_.index);
}

SceneObject* SceneObject::Resolve(ObjectHandle handle) {
  if (handle.generation == 0) return nullptr;
  Registry& r = TheRegistry();
  if (handle.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace pawlish
