#pragma once
#include <cstdint>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// Two-operator FM: a sine modulator at `ratio` times the pitch bends a sine carrier.  The index
// falls faster than the loudness, so the strike is bright and the ring pure, as a struck bar.
struct FmTone {
  double ratio = 1.0;
  double index = 1.0;      // modulation depth at the strike
  double indexTime = 0.2;  // time constant of the index's fall, seconds
  double t60 = 1.0;        // loudness falls 60 dB in this long
  double attack = 0.002;
  double release = 0.08;  // after the note is let go
  float body = 0.0f;      // plain sine at the pitch, warms the low end
  float strike = 0.0f;    // short noise tick of the mallet

  Signal Render(double frequency, double held, float velocity, uint64_t seed = 1) const;

  // Wooden bar; lower notes ring longer.
  static FmTone Marimba(double frequency);
  // Inharmonic ratio: a small bright bell.
  static FmTone Bell();
  static FmTone Glockenspiel();
  // Soft electric piano for chords under a melody.
  static FmTone Keys();
};

}  // namespace pawlish
