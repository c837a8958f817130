#pragma once
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

class Input;

// A lifted finger anywhere on the screen as one global tap, at most one per 0.2 s and none
// while the loading screen is up.  Station taps do not come through here.  Escape (back) goes to
// the screens the same way: not while the loading screen is up.
class InputUtils : public Component {
 public:
  static constexpr float TAP_GUARD_SECONDS = 0.2f;

  // Raised for each accepted tap.
  Callback<> onTap;

  // Listens to the game's Input if it has one; tests may call OnFingerLifted themselves.
  void Awake() override;
  void OnDestroy() override;
  void Update(float dt) override;
  void OnFingerLifted() { lifted_ = true; }
  // Escape or the platform's back key.
  void OnBack();

  float clickTimer = 0.f;

 private:
  Input* input_ = nullptr;
  Subscription tap_;
  Subscription back_;
  bool lifted_ = false;
};

}  // namespace pawlish
