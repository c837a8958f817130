#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pawlish {

TEST(Callback, HandlersRunInSubscriptionOrderAndEmptyRaiseIsHarmless) {
  Callback<int> cb;
  cb.Invoke(1);
  std::string order;
  cb += [&](int v) { order += "a" + std::to_string(v); };
  cb += [&](int v) { order += "b" + std::to_string(v); };
  cb.Invoke(7);
  EXPECT_EQ(order, "a7b7");
}

TEST(Callback, ChangesDuringARaise) {
  Callback<> cb;
  std::string order;
  CallbackToken second = 0, self = 0;
  // The first handler removes the second and adds a third; it also removes itself.
  self = cb += [&] {
    order += "1";
    cb -= second;
    cb -= self;
    cb += [&] { order += "3"; };
  };
  second = cb += [&] { order += "2"; };
  cb.Invoke();
  EXPECT_EQ(order, "1");  // removed handler skipped, added one waits for the next raise
  cb.Invoke();
  EXPECT_EQ(order, "13");
  EXPECT_EQ(cb.Count(), 1u);
  EXPECT_FALSE(cb.Unsubscribe(second));
}

}  // namespace pawlish

namespace pawlish {

// Every way a subscription ends removes its handler, and only its own.
TEST(Subscription, EndingItRemovesOnlyItsHandler) {
  struct Case {
    const char* name;
    std::function<void(std::optional<Subscription>&)> end;
  };
  const Case cases[] = {
      {"destroyed", [](std::optional<Subscription>& s) { s.reset(); }},
      {"Reset", [](std::optional<Subscription>& s) { s->Reset(); }},
      {"replaced by another", [](std::optional<Subscription>& s) { *s = Subscription(); }},
      {"moved into one that is destroyed", [](std::optional<Subscription>& s) { Subscription gone = std::move(*s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Callback<int> cb;
    std::string order;
    std::optional<Subscription> a{cb.Subscribe([&](int v) { order += "a" + std::to_string(v); })};
    Subscription b = cb.Subscribe([&](int v) { order += "b" + std::to_string(v); });
    cb.Invoke(1);
    c.end(a);
    cb.Invoke(2);
    EXPECT_EQ(order, "a1b1b2");
    EXPECT_EQ(cb.Count(), 1u);
  }
}

TEST(Subscription, MovedItKeepsTheHandlerAndTheOldOneLetsGo) {
  Callback<> cb;
  int calls = 0;
  Subscription first = cb.Subscribe([&] { ++calls; });
  Subscription second = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  first.Reset();  // moved from: removes nothing
  cb.Invoke();
  EXPECT_EQ(calls, 1);
  std::vector<Subscription> grown;  // reallocation moves them
  for (int i = 0; i < 20; ++i) grown.push_back(cb.Subscribe([&] { ++calls; }));
  cb.Invoke();
  EXPECT_EQ(calls, 22);
  grown.clear();
  cb.Invoke();
  EXPECT_EQ(calls, 23);
}

// Either may go first; under ASan a subscription touching a dead callback fails here.
TEST(Subscription, OutlivesItsCallbackOrTheOtherWayRound) {
  int calls = 0;
  Subscription outliving;
  {
    auto cb = std::make_unique<Callback<>>();
    outliving = cb->Subscribe([&] { ++calls; });
    Subscription shortLived = cb->Subscribe([&] { ++calls; });
    cb->Invoke();
  }
  outliving.Reset();
  EXPECT_EQ(calls, 2);

  // A handler that destroys the callback it runs from; later handlers of that raise still see
  // the resets made meanwhile.
  auto cb = std::make_unique<Callback<>>();
  std::optional<Subscription> later;
  Subscription killer = cb->Subscribe([&] {
    cb.reset();
    later.reset();
  });
  later.emplace(cb->Subscribe([&] { ++calls; }));
  cb->Invoke();
  EXPECT_EQ(calls, 2);
}

// The raise rules hold for subscriptions as for tokens.
TEST(Subscription, ChangesDuringARaise) {
  Callback<> cb;
  std::string order;
  Subscription self, second, added;
  self = cb.Subscribe([&] {
    order += "1";
    second.Reset();
    self.Reset();
    added = cb.Subscribe([&] { order += "3"; });
  });
  second = cb.Subscribe([&] { order += "2"; });
  cb.Invoke();
  EXPECT_EQ(order, "1");
  cb.Invoke();
  EXPECT_EQ(order, "13");
  EXPECT_EQ(cb.Count(), 1u);
}

// The token form stays: a result read as a token or ignored keeps its handler.
TEST(Subscription, TokenFormKeepsTheHandler) {
  Callback<> cb;
  int calls = 0;
  CallbackToken token = cb.Subscribe([&] { ++calls; });
  cb.Subscribe([&] { calls += 10; });
  cb.Invoke();
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(cb.Unsubscribe(token));
  cb.Invoke();
  EXPECT_EQ(calls, 21);
}

}  // namespace pawlish
