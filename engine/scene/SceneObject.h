#pragma once
#include <compare>
#include <cstdint>

namespace pawlish {

// Slot index + generation naming one live scene object in the process-wide registry.  The
// registry outlives every scene, so a handle kept past its Game still reads as empty.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectHandle&) const = default;
  auto operator<=>(const ObjectHandle&) const = default;
};

class SceneObject;

namespace detail {
// The registry's slots as Resolve reads them: inline, since Ref reads are the scene's most
// frequent call.  Kept up to date by the registry (SceneObject.cpp) whenever it grows.
struct ObjectSlot {
  SceneObject* object = nullptr;
  uint32_t generation = 1;
};
inline const ObjectSlot* g_objectSlots = nullptr;
inline uint32_t g_objectSlotCount = 0;
}  // namespace detail

// Base of Node and Component: registers itself so Ref<T> handles can tell when it is gone.
class SceneObject {
 public:
  SceneObject();
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // The live object named by the handle, or null.
  static SceneObject* Resolve(ObjectHandle handle) {
    if (handle.generation == 0 || handle.index >= detail::g_objectSlotCount) return nullptr;
    const detail::ObjectSlot& slot = detail::g_objectSlots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  ObjectHandle handle_;
};

}  // namespace pawlish
