/*
 * Renders a struck note as two-operator FM and supplies preset tones for it. Each sample sums a
 * carrier sine, whose phase a second sine bends, with an optional plain sine and an optional noise
 * tick, then multiplies in the attack, release, tail and 60 dB decay gains. The presets only fill
 * in the fields, so a caller may take one, change a value and then render it.
 */
#include "tools/soundgen/FmTone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

namespace pawlish {

Signal FmTone::Render(double frequency, double held, float velocity, uint64_t seed) const {
  // At t60 the decay has already taken the note down 60 dB, so a longer hold renders nothing more.
  const double length = std::min(held + release, t60);
  Signal out = Signal::Seconds(length);
  const double twoPi = 2.0 * std::numbers::pi;
  // Velocity scales brightness as well as level: the depth is 0.6 of index at velocity 0 and the
  // full index at velocity 1.
  const double depth = index * (0.6 + 0.4 * velocity);
  Noise noise(seed);
  Biquad tick = Biquad::BandPass(std::min(frequency * 6.0, 9000.0), 1.2);
  double carrier = 0.0, modulator = 0.0, fundamental = 0.0;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    const double mod = std::sin(twoPi * modulator) * depth * std::exp(-t / indexTime);
    double v = std::sin(twoPi * carrier + mod) + body * std::sin(twoPi * fundamental);
    if (strike > 0.0f && t < 0.01) v += strike * tick.Process(noise.White()) * (1.0 - t / 0.01);
    const double attackGain = t < attack ? t / attack : 1.0;
    double releaseGain = 1.0;
    if (t > held) releaseGain = std::max(0.0, 1.0 - (t - held) / release);
    // Last 5 ms always close to zero, whichever limit cut the note.
    const double tailGain = std::min(1.0, (length - t) / 0.005);
    out[i] = static_cast<float>(v * attackGain * releaseGain * tailGain * Decay60(t, t60) * velocity);
    carrier += frequency / SAMPLE_RATE;
    modulator += frequency * ratio / SAMPLE_RATE;
    fundamental += frequency / SAMPLE_RATE;
    // Phases count cycles, so dropping whole turns leaves the sines unchanged and keeps precision
    // over long notes.
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
    fundamental -= std::floor(fundamental);
  }
  return out;
}

FmTone FmTone::Marimba(double frequency) {
  FmTone t;
  t.ratio = 3.0;
  t.index = 1.6;
  t.indexTime = 0.025;
  // 440 Hz rings for about 1.41 s; below 270 Hz the time stays at 1.6 s and above 1305 Hz at 0.45
  // s.
  t.t60 = std::clamp(1.9 - frequency / 900.0, 0.45, 1.6);
  t.attack = 0.001;
  t.release = 0.12;
  t.body = 0.5f;
  t.strike = 0.25f;
  return t;
}

FmTone FmTone::Bell() {
  FmTone t;
  t.ratio = 3.5;
  t.index = 2.2;
  t.indexTime = 0.35;
  t.t60 = 1.8;
  t.attack = 0.001;
  t.release = 0.4;
  t.body = 0.3f;
  return t;
}

FmTone FmTone::Glockenspiel() {
  FmTone t;
  t.ratio = 2.76;
  t.index = 1.0;
  t.indexTime = 0.08;
  t.t60 = 1.2;
  t.attack = 0.0005;
  t.release = 0.3;
  t.body = 0.6f;
  t.strike = 0.15f;
  return t;
}

FmTone FmTone::Keys() {
  FmTone t;
  t.ratio = 1.0;
  t.index = 1.2;
  t.indexTime = 0.4;
  t.t60 = 3.5;
  t.attack = 0.004;
  t.release = 0.25;
  t.body = 0.4f;
  return t;
}

}  // namespace pawlish
