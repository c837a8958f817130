#include "tools/soundgen/StationLoops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Percussion.h"

namespace pawlish {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr size_t FADE = SAMPLE_RATE / 4;

// Noise bed rendered past the loop and crossfaded over the seam.
template <class Sample>
Signal NoiseBed(size_t frames, Sample sample) {
  Signal render(frames + FADE);
  for (size_t i = 0; i < render.Size(); ++i) render[i] = sample(static_cast<double>(i) / SAMPLE_RATE);
  return CrossfadeLoop(render, frames, FADE);
}

// Steady tones: rendered one extra loop so the filters settle, and the second pass is kept.
template <class Sample>
Signal Periodic(size_t frames, Sample sample) {
  Signal loop(frames);
  for (size_t i = 0; i < 2 * frames; ++i) {
    const float v = sample(static_cast<double>(i % frames) / SAMPLE_RATE);
    if (i >= frames) loop[i - frames] = v;
  }
  return loop;
}

// A bubble: a short sine whose pitch rises as it pops (Minnaert resonance of a shrinking bubble).
Signal Bubble(double frequency, double seconds, float level) {
  Signal out = Signal::Seconds(seconds);
  Oscillator osc(Wave::Sine);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    out[i] = osc.Next(frequency * (1.0 + 0.9 * t / seconds)) * static_cast<float>(std::min(1.0, t / 0.002)) *
             Decay60(t, seconds) * level;
  }
  out.FadeEdges(0.0, 0.005);
  return out;
}

}  // namespace

Signal StationLoops::Bath() {
  const size_t frames = 3 * SAMPLE_RATE;
  Noise noise(201);
  Biquad stream = Biquad::BandPass(900.0, 0.6), top = Biquad::LowPass(3200.0);
  Biquad sloshBand = Biquad::LowPass(380.0, 0.9), spray = Biquad::BandPass(4500.0, 0.8);
  Signal out = NoiseBed(frames, [&](double t) {
    // Slow swells (whole cycles per loop are not needed: the crossfade hides the seam).
    const double swell = 0.75 + 0.25 * std::sin(TWO_PI * 0.7 * t) * std::sin(TWO_PI * 0.23 * t + 1.0);
    const float water = top.Process(stream.Process(noise.Pink())) * static_cast<float>(swell);
    const float slosh = sloshBand.Process(noise.White()) * static_cast<float>(0.5 + 0.5 * std::sin(TWO_PI * 1.1 * t));
    return 0.6f * water + 0.4f * slosh + 0.12f * spray.Process(noise.White());
  });
  Noise bubbles(202);
  for (int b = 0; b < 22; ++b) {
    const double at = bubbles.Uniform(0.0f, 3.0f);
    out.MixLooped(Bubble(bubbles.Uniform(420.0f, 1300.0f), bubbles.Uniform(0.025f, 0.07f), bubbles.Uniform(0.3f, 0.7f)),
                  static_cast<long long>(at * SAMPLE_RATE));
  }
  return out;
}

Signal StationLoops::Grooming() {
  const size_t frames = 2 * SAMPLE_RATE;
  // Clippers: a 120 Hz buzz shaped by the blade's two resonances, pulsing gently 4 times a second.
  Oscillator buzz(Wave::Saw);
  Biquad blade = Biquad::BandPass(1400.0, 1.2), housing = Biquad::BandPass(3100.0, 3.0), hum = Biquad::LowPass(300.0);
  Signal out = Periodic(frames, [&](double t) {
    const float b = buzz.Next(120.0);
    const double pulse = 0.85 + 0.15 * std::sin(TWO_PI * 4.0 * t);
    return static_cast<float>((0.9 * blade.Process(b) + 0.4 * housing.Process(b) + 0.5 * hum.Process(b)) * pulse);
  });
  // Brush: four strokes a loop, each a swish that brightens as it goes.
  Noise noise(203);
  for (int stroke = 0; stroke < 4; ++stroke) {
    Signal swish = Signal::Seconds(0.3);
    Biquad band, soften = Biquad::LowPass(7000.0);
    for (size_t i = 0; i < swish.Size(); ++i) {
      const double t = static_cast<double>(i) / SAMPLE_RATE;
      if (i % 16 == 0) band.SetBandPass(2200.0 + 2800.0 * t / 0.3, 1.1);
      swish[i] = soften.Process(band.Process(noise.White())) *
                 static_cast<float>(std::sin(std::numbers::pi * t / 0.3)) * 0.35f;
    }
    out.MixLooped(swish, static_cast<long long>((0.1 + 0.5 * stroke) * SAMPLE_RATE));
  }
  return out;
}

Signal StationLoops::Dispenser() {
  const size_t frames = static_cast<size_t>(2.4 * SAMPLE_RATE);
  // Motor: 55 Hz with a whine at 8x, wobbling 2.5 times a second (6 whole wobbles per loop).
  Oscillator motor(Wave::Saw), whine(Wave::Triangle);
  Biquad body = Biquad::LowPass(420.0, 1.0), whineBand = Biquad::BandPass(880.0, 6.0);
  Signal out = Periodic(frames, [&](double t) {
    const double wobble = 1.0 + 0.006 * std::sin(TWO_PI * 2.5 * t);
    const float m = body.Process(motor.Next(55.0 * wobble));
    const float w = whineBand.Process(whine.Next(440.0 * wobble));
    return static_cast<float>(0.7 * m + 0.5 * w);
  });
  // Each 0.6 s a clunk drops a portion and the kibble rattles down the chute.
  Noise noise(204);
  for (int cycle = 0; cycle < 4; ++cycle) {
    const double at = 0.6 * cycle;
    out.MixLooped(Percussion::WoodBlock(320.0, 0.9f, 210 + static_cast<uint64_t>(cycle)),
                  static_cast<long long>(at * SAMPLE_RATE));
    out.MixLooped(Percussion::Kick(0.5f), static_cast<long long>(at * SAMPLE_RATE));
    for (int k = 0; k < 14; ++k) {
      const double when = at + 0.05 + noise.Uniform(0.0f, 0.3f);
      Signal grain = Signal::Seconds(0.012);
      Biquad tick = Biquad::BandPass(noise.Uniform(2500.0f, 5000.0f), 4.0);
      for (size_t i = 0; i < grain.Size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        grain[i] = tick.Process(t < 0.0015 ? noise.White() : 0.0f) * 3.0f;
      }
      grain.FadeEdges(0.0, 0.004);
      out.MixLooped(grain, static_cast<long long>(when * SAMPLE_RATE), noise.Uniform(0.3f, 0.8f));
    }
  }
  return out;
}

}  // namespace pawlish
