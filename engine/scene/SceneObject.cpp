#include "engine/scene/SceneObject.h"

#include <vector>

namespace pawlish {

namespace {

using Slot = detail::ObjectSlot;

// Game-thread only, like the rest of the scene.
struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
};

// Never destroyed: objects of static lifetime may still unregister at exit.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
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
    detail::g_objectSlots = r.slots.data();
    detail::g_objectSlotCount = static_cast<uint32_t>(r.slots.size());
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

}  // namespace pawlish
