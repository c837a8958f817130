/*
 * Holds the sample arithmetic the generators share: mixing clips together, shaping their edges,
 * measuring loudness and closing loops. Plain mixing lengthens the target to fit, while looped
 * mixing keeps its length and folds the overrun back to the start. Times in seconds become frame
 * counts at SAMPLE_RATE.
 */
#include "tools/soundgen/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pawlish {

Signal Signal::Seconds(double seconds) {
  return Signal(static_cast<size_t>(std::max(0.0, seconds) * SAMPLE_RATE + 0.5));
}

void Signal::Mix(const Signal& other, size_t offset, float gain) {
  // Growth comes first so every write below is in range; the new frames are silent.
  if (offset + other.Size() > Size()) Resize(offset + other.Size());
  for (size_t i = 0; i < other.Size(); ++i) samples_[offset + i] += gain * other.samples_[i];
}

void Signal::MixAt(const Signal& other, double seconds, float gain) {
  Mix(other, static_cast<size_t>(std::max(0.0, seconds) * SAMPLE_RATE + 0.5), gain);
}

void Signal::MixLooped(const Signal& other, long long frame, float gain) {
  const long long n = static_cast<long long>(Size());
  if (n == 0) return;
  // The second modulo brings negative frames into range: -5 in a loop of 100 becomes 95. A sound
  // longer than the loop wraps repeatedly and piles up on itself.
  long long at = ((frame % n) + n) % n;
  for (size_t i = 0; i < other.Size(); ++i) {
    samples_[static_cast<size_t>(at)] += gain * other.samples_[i];
    if (++at == n) at = 0;
  }
}

void Signal::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
  const size_t n = Size();
  // Each ramp is cut to the clip length. In a short clip the two may overlap, and their gains
  // multiply there.
  const size_t in = std::min(n, static_cast<size_t>(inSeconds * SAMPLE_RATE));
  const size_t out = std::min(n, static_cast<size_t>(outSeconds * SAMPLE_RATE));
  for (size_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
  // The last sample lands exactly on zero.
  for (size_t i = 0; i < out; ++i) samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float Signal::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Signal::Rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

// Slides a running sum of squares along the clip, adding the newest sample and dropping the one
// that leaves, so the cost does not depend on window length. A clip no longer than the window gets
// its plain RMS.
float Signal::LoudestWindowRms(double windowSeconds) const {
  const size_t window = std::max<size_t>(1, static_cast<size_t>(windowSeconds * SAMPLE_RATE));
  if (samples_.size() <= window) return Rms();
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    sum += static_cast<double>(samples_[i]) * samples_[i];
    if (i >= window) sum -= static_cast<double>(samples_[i - window]) * samples_[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(window)));
}

Signal CrossfadeLoop(const Signal& render, size_t frames, size_t fade) {
  Signal loop(frames);
  // The fade can't outlast the loop or the overhang; with no overhang it is zero and the render is
  // copied as it is.
  fade = std::min({fade, frames, render.Size() > frames ? render.Size() - frames : size_t{0}});
  for (size_t i = 0; i < frames && i < render.Size(); ++i) loop[i] = render[i];
  for (size_t i = 0; i < fade; ++i) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * std::numbers::pi / 2.0;
    // At i = 0 this is almost purely render[frames], the sample that follows the loop's last one,
    // so the jump back is continuous.
    loop[i] = static_cast<float>(render[i] * std::sin(x) + render[frames + i] * std::cos(x));
  }
  return loop;
}

float DecibelsToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// The floor keeps silence finite, at -180 dB.
float GainToDecibels(float gain) { return 20.0f * std::log10(std::max(gain, 1e-9f)); }

}  // namespace pawlish
