#pragma once
#include <cstdint>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// Soft kit pieces for the tunes and the effects: nothing here should sound like a drum machine
// in a quiet salon, so attacks are rounded and the noise is filtered.
struct Percussion {
  static Signal Kick(float velocity);
  static Signal Snap(float velocity, uint64_t seed);  // finger snap / soft clap
  static Signal Shaker(float velocity, uint64_t seed);
  static Signal Brush(float velocity, uint64_t seed);  // brush on a snare, a gentle swish
  static Signal WoodBlock(double frequency, float velocity, uint64_t seed);
};

}  // namespace pawlish
