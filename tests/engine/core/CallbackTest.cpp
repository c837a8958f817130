#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <string>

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
