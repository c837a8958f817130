#pragma once
#include <cstddef>
#include <vector>

namespace pawlish {

// Every clip is rendered at CD rate; the mixer resamples nothing that way.
constexpr int SAMPLE_RATE = 44100;

// Mono float samples at SAMPLE_RATE, the unit every generator returns.
class Signal {
 public:
  Signal() = default;
  explicit Signal(size_t frames) : samples_(frames, 0.0f) {}
  static Signal Seconds(double seconds);

  size_t Size() const { return samples_.size(); }
  double Duration() const { return static_cast<double>(samples_.size()) / SAMPLE_RATE; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  const std::vector<float>& Samples() const { return samples_; }
  void Resize(size_t frames) { samples_.resize(frames, 0.0f); }

  // Adds `other` starting at frame `offset`, growing this signal when it runs past the end.
  void Mix(const Signal& other, size_t offset = 0, float gain = 1.0f);
  // Same, at a time in seconds.
  void MixAt(const Signal& other, double seconds, float gain = 1.0f);
  // Adds `other` at `frame`, wrapping past the end round to the start: a note or a splash near
  // the end of a loop rings on at its beginning.
  void MixLooped(const Signal& other, long long frame, float gain = 1.0f);
  void Scale(float gain);
  // Linear ramps so the clip starts and ends on silence (no click when it starts or stops).
  void FadeEdges(double inSeconds, double outSeconds);

  float Peak() const;
  float Rms() const;
  // RMS of the loudest window: how loud the clip sounds, whatever its quiet tail.
  float LoudestWindowRms(double windowSeconds) const;

 private:
  std::vector<float> samples_;
};

// The first `frames` of a longer render of something that never repeats exactly (water, hum):
// the overhang past `frames` fades out over the start while the start fades in, so the end
// runs on into the beginning.  Equal-power fades, because the two overlapping parts are unrelated.
Signal CrossfadeLoop(const Signal& render, size_t frames, size_t fade);

struct StereoSignal {
  Signal left;
  Signal right;
};

float DecibelsToGain(float db);
float GainToDecibels(float gain);

}  // namespace pawlish
