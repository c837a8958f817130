#pragma once

namespace pawlish {

// Second-order filter with the usual audio cookbook responses.  The Set* calls keep the state,
// so a sweep can retune the filter every few samples without clicks.
class Biquad {
 public:
  static Biquad LowPass(double frequency, double q = 0.7071);
  static Biquad HighPass(double frequency, double q = 0.7071);
  // Unity gain at the centre frequency.
  static Biquad BandPass(double frequency, double q);

  void SetLowPass(double frequency, double q = 0.7071);
  void SetHighPass(double frequency, double q = 0.7071);
  void SetBandPass(double frequency, double q);

  float Process(float x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low pass: cheap smoothing for parameter glides and gentle darkening.
class OnePole {
 public:
  explicit OnePole(double frequency = 1000.0) { SetFrequency(frequency); }
  void SetFrequency(double frequency);
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

}  // namespace pawlish
