#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pawlish {

// Token returned by Subscribe; 0 is never issued.
using CallbackToken = uint64_t;

// Owns one handler of one Callback and removes it when destroyed or Reset.  It holds the
// callback weakly, so it may outlive the callback (then it has nothing left to remove).
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : state_(std::move(other.state_)), remove_(other.remove_), token_(std::exchange(other.token_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      remove_ = other.remove_;
      token_ = std::exchange(other.token_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (token_ == 0) return;
    if (auto state = state_.lock()) remove_(state.get(), token_);
    state_.reset();
    token_ = 0;
  }
  // Holds a handler: from Subscribe until Reset or moved from.
  explicit operator bool() const { return token_ != 0; }

 private:
  friend class SubscribeResult;
  using RemoveFn = void (*)(void* state, CallbackToken token);
  Subscription(std::weak_ptr<void> state, RemoveFn remove, CallbackToken token)
      : state_(std::move(state)), remove_(remove), token_(token) {}

  std::weak_ptr<void> state_;
  RemoveFn remove_ = nullptr;
  CallbackToken token_ = 0;
};

// What Subscribe returns.  Kept as a Subscription, the handler goes with it; read as a token
// or ignored, the handler stays until Unsubscribe(token) or until the callback goes.
class SubscribeResult {
 public:
  operator Subscription() && { return Subscription(std::move(state_), remove_, token_); }
  operator CallbackToken() const { return token_; }

 private:
  template <typename... Args>
  friend class Callback;
  SubscribeResult(std::weak_ptr<void> state, Subscription::RemoveFn remove, CallbackToken token)
      : state_(std::move(state)), remove_(remove), token_(token) {}

  std::weak_ptr<void> state_;
  Subscription::RemoveFn remove_;
  CallbackToken token_;
};

// Multicast callback: handlers run in subscription order.  Handlers may subscribe or
// unsubscribe (themselves or others) while the callback is being raised: a handler removed
// during a raise is not called afterwards in that raise, one added during a raise is first
// called on the next raise.
template <typename... Args>
class Callback {
 public:
  Callback() = default;
  // A copy starts with the same handlers; subscriptions stay with the original.
  Callback(const Callback& other) : state_(other.state_ ? std::make_shared<State>(*other.state_) : nullptr) {}
  Callback& operator=(const Callback& other) {
    if (this != &other) state_ = other.state_ ? std::make_shared<State>(*other.state_) : nullptr;
    return *this;
  }
  Callback(Callback&&) noexcept = default;
  Callback& operator=(Callback&&) noexcept = default;

  SubscribeResult Subscribe(std::function<void(Args...)> handler) {
    if (!state_) state_ = std::make_shared<State>();
    CallbackToken token = ++state_->lastToken;
    state_->entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
    return SubscribeResult(state_, &State::RemoveFrom, token);
  }
  CallbackToken operator+=(std::function<void(Args...)> handler) { return Subscribe(std::move(handler)); }

  bool Unsubscribe(CallbackToken token) { return state_ && state_->Remove(token); }
  void operator-=(CallbackToken token) { Unsubscribe(token); }

  void Clear() {
    if (!state_) return;
    for (auto& e : state_->entries) e->alive = false;
    state_->entries.clear();
  }

  bool Empty() const { return !state_ || state_->entries.empty(); }
  size_t Count() const { return state_ ? state_->entries.size() : 0; }

  // Raising with no handlers does nothing.
  void Invoke(Args... args) const {
    if (Empty()) return;
    // Kept alive through the raise: a handler may destroy this callback, and subscriptions
    // reset meanwhile must still mark their handlers as gone.
    std::shared_ptr<State> state = state_;
    if (state->entries.size() == 1) {  // the common case, raised every frame: no copy of the list
      std::shared_ptr<Entry> only = state->entries.front();
      if (only->alive) only->handler(args...);
      return;
    }
    auto snapshot = state->entries;  // shared entries: removal during the raise flips `alive`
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
  struct State {
    bool Remove(CallbackToken token) {
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->token == token) {
          (*it)->alive = false;
          entries.erase(it);
          return true;
        }
      }
      return false;
    }
    static void RemoveFrom(void* state, CallbackToken token) { static_cast<State*>(state)->Remove(token); }

    std::vector<std::shared_ptr<Entry>> entries;
    CallbackToken lastToken = 0;
  };
  // Made on the first Subscribe; subscriptions hold it weakly.
  std::shared_ptr<State> state_;
};

// Several subscriptions taken off together by Clear or when the list goes.
class Subscriptions {
 public:
  template <class... Args, class Handler>
  void Add(Callback<Args...>& callback, Handler&& handler) {
    list_.push_back(callback.Subscribe(std::forward<Handler>(handler)));
  }
  void Clear() {
    std::vector<Subscription> gone = std::move(list_);
    list_.clear();
  }
  bool Empty() const { return list_.empty(); }

 private:
  std::vector<Subscription> list_;
};

}  // namespace pawlish
