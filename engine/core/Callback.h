#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pawlish {

// Token returned by Subscribe; 0 is never issued.
using CallbackToken = uint64_t;

// Multicast callback: handlers run in subscription order.  Handlers may subscribe or
// unsubscribe (themselves or others) while the callback is being raised: a handler removed
// during a raise is not called afterwards in that raise, one added during a raise is first
// called on the next raise.
template <typename... Args>
class Callback {
 public:
  CallbackToken Subscribe(std::function<void(Args...)> handler) {
    CallbackToken token = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
    return token;
  }
  CallbackToken operator+=(std::function<void(Args...)> handler) { return Subscribe(std::move(handler)); }

  bool Unsubscribe(CallbackToken token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->alive = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void operator-=(CallbackToken token) { Unsubscribe(token); }

  void Clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }

  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  // Raising with no handlers does nothing.
  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;  // shared entries: removal during the raise flips `alive`
    for (auto& e : snapshot)
      if (e->alive) e->handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    CallbackToken token;
    std::function<void(Args...)> handler;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  CallbackToken lastToken_ = 0;
};

}  // namespace pawlish
