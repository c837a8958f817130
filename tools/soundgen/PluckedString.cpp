/*
 * Models a plucked string by sending a burst of noise round a delay loop one period long. Render
 * first tunes the loop, then fills it with shaped noise, and then reads, filters and rewrites one
 * slot per sample, so each pass comes out duller and quieter. The presets only set fields that
 * Render reads.
 */
#include "tools/soundgen/PluckedString.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

namespace pawlish {

Signal PluckedString::Render(double frequency, double held, float velocity, uint64_t seed) const {
  // Loop delay = line + half a sample of the averaging filter + the allpass's fraction.
  const double period = SAMPLE_RATE / frequency;
  const double wanted = period - 0.5;
  const int line = std::max(2, static_cast<int>(std::floor(wanted - 0.1)));
  const double frac = wanted - line;
  const double allpass = (1.0 - frac) / (1.0 + frac);
  // The gain acts once per period, so it is the root that reaches 0.001 after t60: 440 Hz at 1.4 s
  // makes 616 passes of about 0.989.
  const double loopGain = std::pow(0.001, 1.0 / (frequency * t60));

  // Excitation: noise darkened by the brightness, then combed at the pick position.
  Noise noise(seed);
  OnePole tone(300.0 + brightness * brightness * 9000.0);
  std::vector<float> excitation(static_cast<size_t>(line));
  for (float& e : excitation) e = tone.Process(tone.Process(noise.White()));
  // The clamp keeps the comb delay inside the line even for very short ones.
  const int pick = std::clamp(static_cast<int>(pickPosition * line), 1, line - 1);
  std::vector<float> buffer(excitation.size());
  double mean = 0.0;
  for (int i = 0; i < line; ++i) {
    buffer[static_cast<size_t>(i)] =
        excitation[static_cast<size_t>(i)] - (i >= pick ? excitation[static_cast<size_t>(i - pick)] : 0.0f);
    mean += buffer[static_cast<size_t>(i)];
  }
  // The averaging filter passes a constant offset untouched, so it is removed here before it can
  // circulate. Scaling to the peak then evens out the level across brightness settings.
  mean /= line;
  float peak = 1e-6f;
  for (float& b : buffer) {
    b -= static_cast<float>(mean);
    peak = std::max(peak, std::fabs(b));
  }
  for (float& b : buffer) b /= peak;

  const double length = std::min(held + release, t60);
  Signal out = Signal::Seconds(length);
  size_t index = 0;
  float last = 0.0f, apIn = 0.0f, apOut = 0.0f;
  double bodyPhase = 0.0;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Reading the slot before overwriting it gives a delay of exactly `line` samples.
    const float y = buffer[index];
    const float averaged = static_cast<float>(0.5 * (y + last) * loopGain);
    last = y;
    // The allpass adds the fractional delay without changing the level of any partial, so tuning
    // does not affect the decay.
    const float tuned = static_cast<float>(allpass * averaged + apIn - allpass * apOut);
    apIn = averaged;
    apOut = tuned;
    buffer[index] = tuned;
    index = (index + 1) % buffer.size();

    double v = y;
    if (body > 0.0f) {
      v += body * std::sin(2.0 * std::numbers::pi * bodyPhase) * Decay60(t, t60 * 0.8) * std::min(1.0, t / 0.004);
      bodyPhase += frequency / SAMPLE_RATE;
      bodyPhase -= std::floor(bodyPhase);
    }
    // Release starts when the hold ends, and the next line closes the last 5 ms even when t60 cut
    // the note first.
    double gain = t > held ? std::max(0.0, 1.0 - (t - held) / release) : 1.0;
    gain *= std::min(1.0, (length - t) / 0.005);
    out[i] = static_cast<float>(v * gain * velocity);
  }
  return out;
}

PluckedString PluckedString::Ukulele() {
  PluckedString s;
  s.t60 = 1.4;
  s.brightness = 0.55f;
  s.pickPosition = 0.22f;
  s.release = 0.08;
  return s;
}

PluckedString PluckedString::Pizzicato() {
  PluckedString s;
  s.t60 = 0.45;
  s.brightness = 0.4f;
  s.pickPosition = 0.15f;
  s.release = 0.05;
  return s;
}

PluckedString PluckedString::Bass() {
  PluckedString s;
  s.t60 = 1.6;
  s.brightness = 0.22f;
  s.pickPosition = 0.3f;
  s.release = 0.09;
  s.body = 0.35f;
  return s;
}

PluckedString PluckedString::Harp() {
  PluckedString s;
  s.t60 = 2.2;
  s.brightness = 0.45f;
  s.pickPosition = 0.3f;
  s.release = 0.3;
  return s;
}

}  // namespace pawlish
