#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Ref.h"

namespace pawlish {

// Handlers added to callbacks of scene objects, taken off together by Clear or when this goes.
// A callback whose owner is already destroyed went with it and is skipped.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Clear(); }

  // `callback` belongs to `owner` (a Node or Component, or a part of one).
  template <class Owner, class... Args, class Handler>
  void Add(Owner& owner, Callback<Args...>& callback, Handler&& handler) {
    const CallbackToken token = callback.Subscribe(std::forward<Handler>(handler));
    undo_.push_back([ref = Ref<Owner>(&owner), &callback, token] {
      if (ref) callback.Unsubscribe(token);
    });
  }

  void Clear() {
    std::vector<std::function<void()>> undo = std::move(undo_);
    undo_.clear();
    for (auto& step : undo) step();
  }
  bool Empty() const { return undo_.empty(); }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace pawlish
