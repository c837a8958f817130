#pragma once
#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/scene/SceneObject.h"

namespace pawlish {

// Weak handle to a Node or Component.  Reads as empty once the object has been destroyed (at
// the end-of-frame flush), so a kept reference never dangles.  Copyable and cheap.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->Handle() : ObjectHandle{}) {}
  Ref(T& object) : handle_(object.Handle()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : handle_(other.Handle()) {}

  T* Get() const { return static_cast<T*>(SceneObject::Resolve(handle_)); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  template <class U>
  bool operator==(const Ref<U>& o) const { return handle_ == o.Handle(); }
  template <class U>
  auto operator<=>(const Ref<U>& o) const { return handle_ <=> o.Handle(); }

 private:
  ObjectHandle handle_;
};

}  // namespace pawlish

template <class T>
struct std::hash<pawlish::Ref<T>> {
  size_t operator()(const pawlish::Ref<T>& r) const {
    auto h = r.Handle();
    return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
  }
};
