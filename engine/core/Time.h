#pragma once

namespace pawlish {

// Frame time of the game: the real frame delta, clamped so a hitch never teleports anything,
// multiplied by the time scale (the debug panel's 2x / 4x).
class Time {
 public:
  static constexpr float MAX_FRAME_DELTA = 0.1f;

  // Called once at the start of every frame by the loop that owns the game.
  void BeginFrame(float realDelta);

  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  double Elapsed() const { return elapsed_; }  // scaled seconds since start
  long FrameCount() const { return frameCount_; }
  // The frames per second the loop that owns the game holds; 0 until the game sets one.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }

 private:
  float deltaTime_ = 0.f;
  float unscaledDelta_ = 0.f;
  float timeScale_ = 1.f;
  double elapsed_ = 0.0;
  long frameCount_ = 0;
  int targetFrameRate_ = 0;
};

}  // namespace pawlish
