#pragma once
#include <cstdint>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// Warm pad: detuned saws under a low pass that opens slowly, so chords swell in and never bite.
struct Pad {
  double attack = 0.35;
  double release = 0.7;
  double cutoff = 1100.0;
  float detune = 0.006f;  // fraction of the pitch between the two saws

  Signal Render(double frequency, double held, float velocity, uint64_t seed) const;
};

}  // namespace pawlish
