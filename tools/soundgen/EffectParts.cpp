/*
 * Building blocks for composing sound effects. Strike, Pluck and Run mix notes into the caller's
 * signal at a time in seconds, while Glide, Shimmer and Coin return a new signal for the caller to
 * place.
 */
#include "tools/soundgen/EffectParts.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Chord.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

namespace pawlish {

double NoteHz(const char* note) { return NoteFrequency(NoteNumber(note)); }

void Strike(Signal& out, double at, const FmTone& tone, const char* note, double held, float velocity) {
  // The last argument comes from the start time in milliseconds: 0.25 s gives 257. Notes at
  // different times get different values, yet every run of the tool repeats them.
  out.MixAt(tone.Render(NoteHz(note), held, velocity, static_cast<uint64_t>(at * 1000) + 7), at);
}

void Pluck(Signal& out, double at, const PluckedString& string, const char* note, double held, float velocity) {
  out.MixAt(string.Render(NoteHz(note), held, velocity, static_cast<uint64_t>(at * 1000) + 11), at);
}

void Run(Signal& out, double at, double step, std::initializer_list<const char*> notes, double held, float velocity,
         const FmTone& tone) {
  // Notes start `step` apart whatever `held` is, so longer notes overlap.
  for (const char* n : notes) {
    Strike(out, at, tone, n, held, velocity);
    at += step;
  }
}

FmTone MarimbaAt(const char* note) { return FmTone::Marimba(NoteHz(note)); }

Signal Glide(Wave wave, double from, double to, double seconds, double attack, double t60) {
  Signal out = Signal::Seconds(seconds);
  Oscillator osc(wave);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Moves by equal pitch ratios in equal times: 200 to 800 Hz passes 400 halfway. Both ends must
    // be above zero.
    const double f = from * std::pow(to / from, t / seconds);
    out[i] = osc.Next(f) * static_cast<float>(std::min(1.0, t / attack)) * Decay60(t, t60);
  }
  // The decay may not have reached silence by the end, so the last 10 ms are faded.
  out.FadeEdges(0.0, 0.01);
  return out;
}

Signal Shimmer(double seconds, float level, uint64_t seed) {
  Signal out = Signal::Seconds(seconds);
  Noise noise(seed);
  Biquad band = Biquad::BandPass(7500.0, 2.0);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    const double twinkle = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 23.0 * t);
    // Rises over 50 ms, then reaches zero at the end, so no closing fade is needed.
    const double env = std::min(1.0, t / 0.05) * (1.0 - t / seconds);
    out[i] = static_cast<float>(band.Process(noise.White()) * twinkle * env * level);
  }
  return out;
}

Signal Coin(const char* low, const char* high) {
  FmTone metal;
  metal.ratio = 2.0;
  metal.index = 1.3;
  metal.indexTime = 0.15;
  metal.t60 = 0.55;
  metal.attack = 0.0008;
  metal.release = 0.05;
  metal.body = 0.2f;
  Signal out;
  out.MixAt(metal.Render(NoteHz(low), 0.07, 0.7f), 0.0);
  FmTone ring = metal;
  ring.t60 = 0.6;
  // Enters at 65 ms, just before the first note's 70 ms hold ends, so the two join without a gap.
  out.MixAt(ring.Render(NoteHz(high), 0.5, 0.9f), 0.065);
  return out;
}

}  // namespace pawlish
