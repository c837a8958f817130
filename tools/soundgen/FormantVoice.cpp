/*
 * Turns syllables into a timeline of voice keys and renders that timeline as a sung or spoken
 * sound. SpeakKeys places each consonant's keys at fixed offsets, then the vowel, and fades to
 * zero loudness before the next syllable. RenderVoice walks the keys once, blends the two around
 * the current sample, and feeds a sawtooth mixed with noise through three formant filters. Hiss
 * takes its own path around those filters.
 */
#include "tools/soundgen/FormantVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Noise.h"
#include "tools/soundgen/Oscillator.h"

namespace pawlish {

// An unlisted letter, '@' included, gives the neutral vowel, so no input fails.
Vowel Vowel::Of(char name) {
  switch (name) {
    case 'a':
      return {730, 1090, 2440};
    case 'e':
      return {530, 1840, 2480};
    case 'i':
      return {300, 2250, 3000};
    case 'o':
      return {480, 820, 2600};
    case 'u':
      return {320, 870, 2240};
    case 'm':
      return {250, 1100, 2300};
    default:
      return {500, 1500, 2500};
  }
}

namespace {

Vowel Mix(const Vowel& a, const Vowel& b, float x) {
  return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Where the mouth starts a consonant: the formants glide from here into the vowel.
Vowel Locus(char consonant, const Vowel& vowel) {
  // Lip consonants cap the second formant at 900 Hz but keep a lower one, so 'o' stays at 820.
  // Consonants not listed, such as 'h' and 's', start at the vowel itself and cause no glide.
  switch (consonant) {
    case 'b':
    case 'p':
    case 'm':
    case 'w':
      return {250, std::min(vowel.f2, 900.0f), 2200};
    case 'd':
    case 't':
    case 'n':
      return {280, 1750, 2700};
    case 'k':
      return {300, 2000, 2300};
    case 'l':
      return {350, 1100, 2700};
    case 'y':
      return Vowel::Of('i');
    default:
      return vowel;
  }
}

}  // namespace

std::vector<VoiceKey> SpeakKeys(const std::vector<Syllable>& syllables, double gap) {
  std::vector<VoiceKey> keys;
  double t = 0.0;
  for (const Syllable& s : syllables) {
    const Vowel vowel = Vowel::Of(s.vowel);
    const Vowel locus = Locus(s.consonant, vowel);
    // Pitch follows the whole syllable, not the single key: a glide from 200 to 300 Hz over 0.1 s
    // puts a key 0.05 s in at 250 Hz.
    const auto pitchAt = [&](double at) { return s.pitchStart + (s.pitchEnd - s.pitchStart) * (at - t) / s.length; };
    const auto key = [&](double at, float loud, const Vowel& v, float breath = 0.0f, float hiss = 0.0f) {
      keys.push_back({at, pitchAt(at), loud * s.loudness, v, breath, hiss});
    };
    const float l = 1.0f;
    double vowelStart = t + 0.02;
    switch (s.consonant) {
      case 'p':
      case 't':
      case 'k':
        key(t, 0.0f, locus, 0.0f, 0.0f);
        // The burst sounds while loudness is still zero, because hiss is not scaled by loudness.
        // It fades out by 22 ms, and voicing rises after it.
        key(t + 0.004, 0.0f, locus, 0.3f, 0.9f);
        key(t + 0.022, 0.05f, locus, 0.3f, 0.0f);
        key(t + 0.035, 0.7f * l, Mix(locus, vowel, 0.4f));
        vowelStart = t + 0.06;
        break;
      case 'b':
      case 'd':
        key(t, 0.0f, locus);
        key(t + 0.015, 0.55f * l, locus);
        vowelStart = t + 0.05;
        break;
      case 'm':
      case 'n':
        // Nasals start from the hum, and only the third key leans halfway to the consonant's own
        // locus, which is what separates 'n' from 'm'.
        key(t, 0.0f, Vowel::Of('m'));
        key(t + 0.015, 0.35f * l, Vowel::Of('m'));
        key(t + 0.045, 0.4f * l, Mix(Vowel::Of('m'), locus, 0.5f));
        vowelStart = t + 0.07;
        break;
      case 'l':
      case 'w':
      case 'y':
        key(t, 0.0f, locus);
        key(t + 0.02, 0.55f * l, locus);
        vowelStart = t + 0.07;
        break;
      case 'h':
        key(t, 0.0f, vowel, 1.0f);
        key(t + 0.015, 0.2f * l, vowel, 1.0f);
        key(t + 0.045, 0.6f * l, vowel, 0.5f);
        vowelStart = t + 0.065;
        break;
      case 's':
        key(t, 0.0f, vowel, 0.0f, 0.0f);
        key(t + 0.01, 0.0f, vowel, 0.0f, 0.7f);
        key(t + 0.06, 0.0f, vowel, 0.0f, 0.6f);
        key(t + 0.075, 0.5f * l, vowel, 0.0f, 0.0f);
        vowelStart = t + 0.09;
        break;
      default:
        key(t, 0.0f, vowel);
        break;
    }
    const double end = t + s.length;
    // Leaves at least 30 ms of vowel in a short syllable: with 'p' and a length of 0.08 s the
    // vowel starts at 0.05 s instead of 0.06.
    vowelStart = std::min(vowelStart, end - 0.03);
    key(vowelStart, l, vowel, s.consonant == 'h' ? 0.1f : 0.0f);
    // The max keeps this key from landing before the vowel's start; when the two coincide, the
    // renderer steps straight to this one.
    key(std::max(vowelStart, end - 0.035), 0.85f * l, vowel);
    // Syllables begin and end at zero loudness, so the pitch and vowel can move to the next
    // syllable's values unheard during the gap.
    key(end, 0.0f, vowel);
    t = end + gap;
  }
  return keys;
}

// Keys must be in ascending time order, since the search index only moves forward, and their
// pitches must be above zero for the ratio glide. An empty list gives an empty signal.
Signal RenderVoice(const std::vector<VoiceKey>& keys, const VoiceTimbre& timbre, uint64_t seed) {
  if (keys.empty()) return {};
  // The extra 30 ms lets the smoothed loudness settle after the last key.
  Signal out = Signal::Seconds(keys.back().time + 0.03);
  Noise noise(seed);
  Oscillator glottis(Wave::Saw), undertone(Wave::Saw);
  OnePole tilt(1400.0), jitter(25.0), loudness(150.0);
  Biquad f1, f2, f3;
  Biquad hissFilter = Biquad::HighPass(4200.0, 0.8);
  const float s = timbre.formantScale;
  const double twoPi = 2.0 * std::numbers::pi;
  size_t k = 0;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
    const VoiceKey& a = keys[k];
    const VoiceKey& b = keys[std::min(k + 1, keys.size() - 1)];
    const double span = b.time - a.time;
    // Past the last key both ends are the same key, so the span is zero and x is set to 1 instead
    // of dividing by it. Keys sharing a time take the same way out.
    const float x = span > 0.0 ? static_cast<float>(std::clamp((t - a.time) / span, 0.0, 1.0)) : 1.0f;
    // Pitch moves by ratio between keys, so 200 to 400 Hz passes about 283 Hz halfway, not 300.
    const double pitch = a.pitch * std::pow(b.pitch / a.pitch, x);
    const Vowel v = Mix(a.vowel, b.vowel, x);
    const float loud = loudness.Process(a.loudness + (b.loudness - a.loudness) * x);
    const float breath = a.breath + (b.breath - a.breath) * x;
    const float hiss = a.hiss + (b.hiss - a.hiss) * x;

    // Noise is drawn here even at zero roughness, so each sample uses the same number of draws and
    // roughness does not shift the breath and hiss noise for a given seed.
    const double wobble = 1.0 + timbre.vibratoDepth * std::sin(twoPi * timbre.vibratoHz * t) +
                          timbre.roughness * 1.5 * jitter.Process(noise.White());
    float source = tilt.Process(glottis.Next(pitch * wobble));
    if (timbre.roughness > 0.0f) {
      // The undertone runs an octave below, and the next line dips the level 31 times a second,
      // down to 0.65 at roughness 1.
      source += timbre.roughness * 0.45f * undertone.Next(pitch * wobble * 0.5);
      source *= 1.0f - timbre.roughness * 0.35f * (0.5f + 0.5f * static_cast<float>(std::sin(twoPi * 31.0 * t)));
    }
    source = source * (1.0f - 0.5f * breath) + breath * 0.35f * noise.White();

    // Coefficients are refreshed every 16 samples to save work; the first pass sets them before
    // the filters are used.
    if (i % 16 == 0) {
      // The scale cancels in the second argument: 730 Hz gives a Q of about 8.1 at any head size,
      // so the formant widens in step with its frequency.
      f1.SetBandPass(v.f1 * s, v.f1 * s / (90.0 * timbre.bandwidth * s));
      f2.SetBandPass(v.f2 * s, v.f2 * s / (110.0 * timbre.bandwidth * s));
      f3.SetBandPass(v.f3 * s, v.f3 * s / (170.0 * timbre.bandwidth * s));
    }
    const float voiced = f1.Process(source) + 0.6f * f2.Process(source) + 0.3f * f3.Process(source);
    // Only the voiced part follows loudness; hiss has its own level, which lets 's' sound while
    // the voice is silent.
    out[i] = voiced * loud + hiss * 0.25f * hissFilter.Process(noise.White());
  }
  return out;
}

}  // namespace pawlish
