#include "game/app/InputUtils.h"

#include "engine/input/Input.h"
#include "game/base/Game.h"
#include "game/app/LoadingScreen.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace pawlish {

void InputUtils::Awake() {
  if (!Game::HasCurrent()) return;
  input_ = Game::Current().FindSingleton<Input>();
  if (!input_) return;
  tap_ = input_->onTap.Subscribe([this](const PointerEvent&) { OnFingerLifted(); });
  back_ = input_->onBack.Subscribe([this] { OnBack(); });
}

void InputUtils::OnDestroy() {
  tap_.Reset();
  back_.Reset();
  input_ = nullptr;
}

void InputUtils::Update(float dt) {
  clickTimer += dt;
  // A lift belongs to the frame it happened in, like a touch's ended phase.
  const bool lifted = lifted_;
  lifted_ = false;
  if (clickTimer < TAP_GUARD_SECONDS) return;
  if (LoadingScreen::Enabled()) return;
  if (!lifted) return;
  onTap();
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->onScreenTap();
  clickTimer = 0.f;
}

void InputUtils::OnBack() {
  // The first level waits paused behind the loading screen; a pause popup there would greet the
  // player after Play.
  if (LoadingScreen::Enabled()) return;
  UIManager::Instance().Back();
}

}  // namespace pawlish
