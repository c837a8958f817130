/*
 * Synthesizes short drum and knock sounds, each from a sine, filtered noise or both, shaped by an
 * envelope computed per sample. The methods keep no state between calls, and those with noise take
 * a seed, so equal arguments give equal clips. Each ramps its attack up from zero to avoid a click
 * and finishes by fading the clip's edges.
 */
#include "tools/soundgen/Percussion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

namespace pawlish {

Signal Percussion::Kick(float velocity) {
  Signal out = Signal::Seconds(0.32);
  double phase = 0.0;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // The pitch drops from 118 towards 48 Hz and is near 74 Hz after 30 ms. Because it changes,
    // the phase is summed step by step; multiplying frequency by time would bend the pitch
    // wrongly.
    const double f = 48.0 + 70.0 * std::exp(-t / 0.03);
    phase += f / SAMPLE_RATE;
    const double attack = std::min(1.0, t / 0.003);
    out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase) * attack * Decay60(t, 0.32) * velocity);
  }
  out.FadeEdges(0.0, 0.01);
  return out;
}

Signal Percussion::Snap(float velocity, uint64_t seed) {
  Signal out = Signal::Seconds(0.18);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(1800.0, 1.4);
  // A clap is a few quick bursts smeared together, then a short room tail.
  constexpr double BURSTS[] = {0.0, 0.009, 0.017};
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    double env = 0.0;
    for (double b : BURSTS)
      if (t >= b) env = std::max(env, std::exp(-(t - b) / 0.006));
    // The room tail starts with the last burst at 0.35 and overtakes it about 7 ms later. The time
    // test is needed because before 17 ms this exponential is above 1 and would fill the gaps
    // between bursts.
    env = std::max(env, 0.35 * std::exp(-(t - 0.017) / 0.05) * (t > 0.017 ? 1.0 : 0.0));
    out[i] = static_cast<float>(band.Process(noise.White()) * env * std::min(1.0, t / 0.0008) * velocity * 2.0);
  }
  out.FadeEdges(0.0, 0.03);
  return out;
}

Signal Percussion::Shaker(float velocity, uint64_t seed) {
  Signal out = Signal::Seconds(0.09);
  Noise noise(seed);
  Biquad high = Biquad::HighPass(5500.0, 0.7);
  Biquad low = Biquad::LowPass(11000.0, 0.7);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Rises in a line for 12 ms, then decays; the max holds the exponential at 1 until the rise is
    // over.
    const double env = std::min(1.0, t / 0.012) * std::exp(-std::max(0.0, t - 0.012) / 0.022);
    out[i] = static_cast<float>(low.Process(high.Process(noise.White())) * env * velocity);
  }
  out.FadeEdges(0.0, 0.01);
  return out;
}

Signal Percussion::Brush(float velocity, uint64_t seed) {
  Signal out = Signal::Seconds(0.28);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(3200.0, 0.6);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Same shape as the shaker but slower, with a 20 ms rise and a 70 ms decay constant, which
    // turns the hit into a swish.
    const double env = std::min(1.0, t / 0.02) * std::exp(-std::max(0.0, t - 0.02) / 0.07);
    out[i] = static_cast<float>(band.Process(noise.White()) * env * velocity);
  }
  out.FadeEdges(0.0, 0.02);
  return out;
}

Signal Percussion::WoodBlock(double frequency, float velocity, uint64_t seed) {
  Signal out = Signal::Seconds(0.09);
  Noise noise(seed);
  Biquad body = Biquad::BandPass(frequency, 12.0);
  Biquad overtone = Biquad::BandPass(frequency * 2.7, 10.0);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // A one-millisecond knock rings the two resonances of the block.
    const float knock = t < 0.001 ? noise.White() : 0.0f;
    const double tone = std::sin(2.0 * std::numbers::pi * frequency * t) * std::exp(-t / 0.018);
    // Both filters must run on every sample, including the silent input after the knock, because
    // their ringing is the sound of the block.
    out[i] = static_cast<float>((0.6 * tone + 6.0 * body.Process(knock) + 3.0 * overtone.Process(knock)) *
                                std::min(1.0, t / 0.0005) * velocity);
  }
  out.FadeEdges(0.0, 0.01);
  return out;
}

}  // namespace pawlish
