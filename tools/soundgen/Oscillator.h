#pragma once
#include <cmath>
#include <numbers>

#include "tools/soundgen/Signal.h"

namespace pawlish {

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator, so the pitch may glide sample by sample.  Saw and square are
// band-limited (polyBLEP): high notes would otherwise alias into whistles.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

  float Next(double frequency) {
    const double dt = std::fabs(frequency) / SAMPLE_RATE;
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
      case Wave::Sine:
        v = std::sin(2.0 * std::numbers::pi * t);
        break;
      case Wave::Triangle:
        v = 1.0 - 4.0 * std::fabs(t - 0.5);
        break;
      case Wave::Saw:
        v = 2.0 * t - 1.0 - Blep(t, dt);
        break;
      case Wave::Square:
        v = (t < 0.5 ? 1.0 : -1.0) + Blep(t, dt) - Blep(std::fmod(t + 0.5, 1.0), dt);
        break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
  }

 private:
  static double Blep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
      t = (t - 1.0) / dt;
      return t * t + t + t + 1.0;
    }
    return 0.0;
  }

  Wave wave_;
  double phase_;
};

}  // namespace pawlish
