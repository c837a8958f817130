/*
 * Keeps the camera's size matched to the window's shape and to the screen being shown, the main
 * one or a level. Each switch records the screen and its fit, then jumps or glides there;
 * LateUpdate compares the recorded fit with a fresh one to detect a resize.
 */
#include "game/floor/CameraScaler.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/base/Game.h"

namespace pawlish {

CameraScaler* CameraScaler::Find() {
  return Game::HasCurrent() ? Game::Current().FindSceneSingleton<CameraScaler>() : nullptr;
}

void CameraScaler::Awake() {
  if (!_camera && Game::HasCurrent()) _camera = &Game::Current().Singleton<Camera>();
  if (!_camera) return;
  _camera->SetSize(InGameOthographicSize());
  ToMainScreenScaleInstant();
}

void CameraScaler::OnDestroy() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
}

float CameraScaler::Ratio() const {
  if (!_camera) return 0.f;
  const Vec2 viewport = _camera->Viewport();
  // A viewport without width counts as ratio 0 and so gets the wide size.
  return viewport.x > 0.f ? viewport.y / viewport.x : 0.f;
}

void CameraScaler::ToMainScreenScaleInstant() {
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
  onMainScreen_ = true;
  // At 1024 x 768 the ratio 0.75 exceeds 0.65, so the fit is 6.59 * 1.2, about 7.91.
  fitSize_ = MainScreenOrthographicSize();
  if (_camera) _camera->SetSize(fitSize_);
}

void CameraScaler::ToMainScreenScaleSmooth() {
  onMainScreen_ = true;
  fitSize_ = MainScreenOrthographicSize();
  SmoothScaleTo(fitSize_);
}

void CameraScaler::ToGameScreenScaleSmooth() {
  onMainScreen_ = false;
  // Stored before the glide starts, so that LateUpdate sees the destination as current and doesn't
  // cut the glide short.
  fitSize_ = InGameOthographicSize();
  SmoothScaleTo(fitSize_);
}

void CameraScaler::SmoothScaleTo(float targetValue) {
  if (!_camera || !Game::HasCurrent()) return;
  TweenManager& tweens = Game::Current().Tweens();
  tweens.KillByTarget(this);
  Camera* camera = _camera;
  tweens.Float([camera] { return camera->Size(); }, [camera](float size) { camera->SetSize(size); }, targetValue,
               transitionDuration)
      .SetTarget(this);
}

void CameraScaler::LateUpdate(float) {
  if (!_camera) return;
  const float fit = TargetSize();
  if (std::fabs(fit - fitSize_) < 1e-4f) return;
  // The window changed shape: jump to the new fit (a glide would only lag behind the resize).
  if (Game::HasCurrent()) Game::Current().Tweens().KillByTarget(this);
  fitSize_ = fit;
  _camera->SetSize(fit);
}

}  // namespace pawlish
