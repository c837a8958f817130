/*
 * Renders one sustained pad note from two detuned saws and a triangle at the pitch, passed through
 * one shared low pass and then the envelope, whose length sets the signal's length.
 */
#include "tools/soundgen/Pad.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"
#include "tools/soundgen/Oscillator.h"

namespace pawlish {

Signal Pad::Render(double frequency, double held, float velocity, uint64_t seed) const {
  const Adsr env{attack, 0.8, 0.8f, release};
  Signal out = Signal::Seconds(env.Length(held));
  Noise noise(seed);
  // Random starting phases: stacked chord tones would otherwise all start on the same ramp.
  Oscillator a(Wave::Saw, noise.Uniform(0.0f, 1.0f)), b(Wave::Saw, noise.Uniform(0.0f, 1.0f)),
      sub(Wave::Triangle, noise.Uniform(0.0f, 1.0f));
  Biquad filter;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Opens from half the cutoff to all of it over two attack times: 550 to 1100 Hz in 0.7 s with
    // the defaults.
    if (i % 32 == 0) filter.SetLowPass(cutoff * (0.5 + 0.5 * std::min(1.0, t / (attack * 2.0))), 0.8);
    // Detune applies to each side: 440 Hz at 0.006 gives 442.64 and 437.36 Hz, beating about 5
    // times a second.
    const float v =
        0.5f * (a.Next(frequency * (1.0 + detune)) + b.Next(frequency * (1.0 - detune))) + 0.5f * sub.Next(frequency);
    out[i] = filter.Process(v) * env.At(t, held) * velocity;
  }
  return out;
}

}  // namespace pawlish
