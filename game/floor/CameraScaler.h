#pragma once
#include "engine/scene/Component.h"

namespace pawlish {

class Camera;

// The salon camera's half-height for the window's shape: wider on the main screen than in a
// level, with a short glide between the two.
class CameraScaler : public Component {
 public:
  static constexpr float SQUARE_SIZE = 6.59f;  // squarer windows, 4:3
  static constexpr float WIDE_SIZE = 5.5f;     // wide windows, 16:9
  static constexpr float SQUARE_RATIO = 0.65f;

  // Without a camera it uses the game's.
  explicit CameraScaler(Camera* camera = nullptr) : _camera(camera) {}

  // The booted game's scaler; null without one (headless runs, tests).
  static CameraScaler* Find();

  // In-game size, then at once the main screen's.
  void Awake() override;
  void OnDestroy() override;
  // A window that changes shape keeps the size of the screen it shows.
  void LateUpdate(float dt) override;

  // Height / width of the window in pixels.
  float Ratio() const;
  float InGameOthographicSize() const { return Ratio() > SQUARE_RATIO ? SQUARE_SIZE : WIDE_SIZE; }
  float MainScreenOrthographicSize() const { return mainScreenOrthographicMultiplier * InGameOthographicSize(); }

  void ToMainScreenScaleInstant();
  void ToMainScreenScaleSmooth();
  void ToGameScreenScaleSmooth();
  // Replaces a running change, from wherever the camera is now.
  void SmoothScaleTo(float targetValue);
  bool OnMainScreen() const { return onMainScreen_; }

  Camera* _camera = nullptr;
  float mainScreenOrthographicMultiplier = 1.2f;
  float transitionDuration = 0.35f;

 private:
  float TargetSize() const { return onMainScreen_ ? MainScreenOrthographicSize() : InGameOthographicSize(); }

  bool onMainScreen_ = false;
  float fitSize_ = 0.f;  // the fit last asked for, to notice a window changing shape
};

}  // namespace pawlish
