#include "game/app/InputUtils.h"

#include "engine/input/Input.h"
#include "game/app/Game.h"
#include "game/app/LoadingScreen.h"

namespace pawlish {

Callback<> InputUtils::onTap;

void InputUtils::Awake() {
  if (!Game::HasCurrent()) return;
  input_ = Game::Current().FindSingleton<Input>();
  if (input_) token_ = input_->onTap.Subscribe([this](const PointerEvent&) { OnFingerLifted(); });
}

void InputUtils::OnDestroy() {
  if (input_ && token_) input_->onTap.Unsubscribe(token_);
  input_ = nullptr;
}

void InputUtils::Update(float dt) {
  clickTimer += dt;
  // A lift belongs to the frame it happened in, like a touch's ended phase.
  const bool lifted = lifted_;
  lifted_ = false;
  if (clickTimer < TAP_GUARD_SECONDS) return;
  if (LoadingScreen::enabled) return;
  if (!lifted) return;
  onTap();
  clickTimer = 0.f;
}

}  // namespace pawlish
