#pragma once
#include <cstdint>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// Karplus-Strong string: a burst of filtered noise circulates in a delay line one period long,
// losing its highs on every pass, which is how a real plucked string mellows.
struct PluckedString {
  double t60 = 1.5;           // loudness falls 60 dB in this long while the note is held
  float brightness = 0.5f;    // 0 dull thumb ... 1 bright pick
  float pickPosition = 0.2f;  // fraction of the string; nearer the end is thinner
  double release = 0.06;      // finger damping once the note is let go
  float body = 0.0f;          // plain sine at the pitch, rounds off a double bass

  Signal Render(double frequency, double held, float velocity, uint64_t seed) const;

  static PluckedString Ukulele();
  static PluckedString Pizzicato();
  static PluckedString Bass();
  static PluckedString Harp();
};

}  // namespace pawlish
