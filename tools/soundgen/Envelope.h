#pragma once
#include <algorithm>
#include <cmath>

namespace pawlish {

// Attack-decay-sustain-release over a note held `held` seconds; `decay` is a time constant.
// The release falls on a squared curve and reaches exactly zero, so a note never ends on a step.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  float sustain = 0.7f;
  double release = 0.1;

  float At(double t, double held) const {
    if (t < 0.0) return 0.0f;
    if (t < held) return Level(t);
    const double x = release > 0.0 ? (t - held) / release : 1.0;
    if (x >= 1.0) return 0.0f;
    return static_cast<float>(Level(held) * (1.0 - x) * (1.0 - x));
  }
  double Length(double held) const { return held + release; }

 private:
  double Level(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-6));
  }
};

// Gain after `t` seconds of a decay that falls by 60 dB in `t60` seconds.
inline float Decay60(double t, double t60) { return static_cast<float>(std::pow(0.001, t / t60)); }

}  // namespace pawlish
