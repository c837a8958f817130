#pragma once
#include <functional>

#include "engine/services/AppEvents.h"

namespace pawlish {

// Test double: the set-up finishes when the test says (`Finish`), well or not, on the calling
// thread; activations are counted.
class FakeAppEvents : public AppEvents {
 public:
  int initializations = 0;
  int activations = 0;

  void Initialize(std::function<void()> onDone) override {
    ++initializations;
    onDone_ = std::move(onDone);
  }
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override {
    if (initialized_) ++activations;
  }
  void Finish(bool initialized) {
    initialized_ = initialized;
    if (auto done = std::move(onDone_)) done();
  }

 private:
  bool initialized_ = false;
  std::function<void()> onDone_;
};

}  // namespace pawlish
