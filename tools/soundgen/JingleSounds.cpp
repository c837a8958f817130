/*
 * Composes short tunes by layering notes, chords, noise and sparkle at hand-set times in seconds.
 * Each method builds its own signal and shares no state with the others. Some start from an empty
 * signal and some from a sample-by-sample noise or sweep, and both place later layers past the
 * current end, so they rely on mixing to lengthen the signal. Noise and pad seeds are fixed
 * numbers, which makes each tune repeatable.
 */
#include "tools/soundgen/JingleSounds.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/EffectParts.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Pad.h"
#include "tools/soundgen/Percussion.h"

namespace pawlish {

Signal JingleSounds::LevelWin() {
  Signal out;
  Run(out, 0.0, 0.085, {"C5", "E5", "G5"}, 0.25, 0.75f, MarimbaAt("E5"));
  // The run's notes fall at 0, 0.085 and 0.17 s, so the chord arrives a touch after the next beat
  // at 0.255.
  const double hit = 0.27;
  double strum = hit;
  for (const char* n : {"C5", "E5", "G5", "C6"}) {
    Pluck(out, strum, PluckedString::Harp(), n, 0.9, 0.5f);
    // A 12 ms spread makes the chord a strum; its last string sounds at 0.306 s. The strum has its
    // own clock so that the layers below stay tied to the hit.
    strum += 0.012;
  }
  Strike(out, hit, FmTone::Bell(), "C6", 0.8, 0.55f);
  Strike(out, hit, MarimbaAt("C6"), "C6", 0.5, 0.7f);
  Strike(out, hit + 0.17, FmTone::Glockenspiel(), "G6", 0.5, 0.5f);
  Strike(out, hit + 0.3, FmTone::Glockenspiel(), "C7", 0.6, 0.45f);
  out.MixAt(Shimmer(0.9, 0.25f, 4), hit);
  return out;
}

Signal JingleSounds::LevelLose() {
  // A soft muted horn sinking by semitones, the last note wobbling: "wah wah wah waaah".
  Signal out;
  const double starts[] = {0.0, 0.27, 0.54, 0.81};
  const char* notes[] = {"G4", "F#4", "F4", "E4"};
  for (int n = 0; n < 4; ++n) {
    const double held = n == 3 ? 0.55 : 0.22;
    // The extra 0.08 s must match the release in env, or the tail would be cut short. It also
    // overlaps the next note by 0.03 s.
    Signal note = Signal::Seconds(held + 0.08);
    Oscillator saw(Wave::Saw), tri(Wave::Triangle);
    Biquad wah;
    const Adsr env{0.03, 0.2, 0.8f, 0.08};
    const double f = NoteHz(notes[n]);
    for (size_t i = 0; i < note.Size(); ++i) {
      const double t = static_cast<double>(i) / SAMPLE_RATE;
      // Only the last note wobbles, by 1.2 percent and starting 0.12 s in; until then the max
      // holds the sine at zero.
      const double vibrato =
          n == 3 ? 1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 5.5 * std::max(0.0, t - 0.12)) : 1.0;
      // The "wah" is the cutoff rising from 350 to 1450 Hz at mid-note and closing again by the
      // end of the hold, where the min keeps it through the release.
      if (i % 16 == 0) wah.SetLowPass(350.0 + 1100.0 * std::sin(std::numbers::pi * std::min(1.0, t / held)), 2.0);
      const float v = 0.6f * saw.Next(f * vibrato) + 0.5f * tri.Next(f * vibrato);
      note[i] = wah.Process(v) * env.At(t, held);
    }
    out.MixAt(note, starts[n]);
  }
  return out;
}

Signal JingleSounds::RewardCollect() {
  Signal out;
  Run(out, 0.0, 0.06, {"C6", "E6", "G6", "C7"}, 0.25, 0.6f, FmTone::Glockenspiel());
  // Falls on the beat after the run's last note at 0.18 s.
  Strike(out, 0.24, FmTone::Bell(), "E6", 0.6, 0.5f);
  out.MixAt(Coin("E6", "A6"), 0.0, 0.6f);
  out.MixAt(Shimmer(0.8, 0.3f, 5), 0.05);
  return out;
}

Signal JingleSounds::UpgradeStation() {
  // Two hammer knocks, then the station "opens" with a rising run and a bell.
  Signal out;
  out.MixAt(Percussion::WoodBlock(620.0, 1.0f, 6), 0.0);
  out.MixAt(Percussion::WoodBlock(700.0, 1.0f, 7), 0.13);
  Run(out, 0.3, 0.07, {"C5", "E5", "G5", "C6"}, 0.2, 0.7f, MarimbaAt("E5"));
  // The run's top note starts at 0.51 s, so the bell and glockenspiel land almost together with
  // it.
  Strike(out, 0.52, FmTone::Bell(), "G5", 0.6, 0.5f);
  Strike(out, 0.52, FmTone::Glockenspiel(), "E6", 0.5, 0.4f);
  return out;
}

Signal JingleSounds::UpgradeItem() {
  // A harp glissando up to a glowing bell: something got nicer.
  Signal out;
  double at = 0.0;
  for (const char* n : {"C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"}) {
    Pluck(out, at, PluckedString::Harp(), n, 0.6, 0.45f);
    at += 0.045;
  }
  // After eight steps of 0.045 s, `at` stands at 0.36, one step past the last string, so the bell
  // continues the glissando's rhythm.
  Strike(out, at, FmTone::Bell(), "G6", 0.5, 0.45f);
  out.MixAt(Shimmer(0.7, 0.2f, 8), 0.15);
  return out;
}

Signal JingleSounds::WinnersPack() {
  // Little brass fanfare: pick-up triplet into a held major chord, glockenspiel on top.
  Pad brass;
  brass.attack = 0.015;
  brass.release = 0.2;
  brass.cutoff = 2600.0;
  brass.detune = 0.004f;
  Signal out;
  const double step = 0.09;
  int k = 0;
  // The increment follows the comma, so seed and start time see the same k: seeds 20 to 22 at 0,
  // 0.09 and 0.18 s.
  for (const char* n : {"G4", "C5", "E5"}) out.MixAt(brass.Render(NoteHz(n), 0.06, 0.6f, 20 + k), step * k), ++k;
  // k carries on from 3, giving seeds 33 to 37. Differing seeds give the chord tones different
  // starting phases in the pad.
  for (const char* n : {"C4", "G4", "C5", "E5", "G5"}) out.MixAt(brass.Render(NoteHz(n), 0.65, 0.45f, 30 + k++), 0.3);
  Strike(out, 0.3, FmTone::Glockenspiel(), "C7", 0.4, 0.45f);
  Strike(out, 0.45, FmTone::Glockenspiel(), "G6", 0.4, 0.35f);
  out.MixAt(Percussion::Snap(0.5f, 9), 0.3);
  return out;
}

Signal JingleSounds::StarterPack() {
  // A bright ukulele strum and a three-note "welcome!" on the marimba.
  Signal out;
  double at = 0.0;
  for (const char* n : {"C4", "E4", "G4", "C5"}) {
    Pluck(out, at, PluckedString::Ukulele(), n, 0.9, 0.55f);
    at += 0.014;
  }
  Run(out, 0.16, 0.13, {"G5", "C6", "E6"}, 0.3, 0.7f, MarimbaAt("C6"));
  // Doubles the run's third note, which also starts at 0.16 + 2 * 0.13 = 0.42 s.
  Strike(out, 0.42, FmTone::Glockenspiel(), "G6", 0.4, 0.35f);
  return out;
}

Signal JingleSounds::Delivery() {
  // Doorbell: "ding-dong".
  FmTone chime = FmTone::Bell();
  // Half the bell's index softens the strike, and the whole-number ratio below puts the FM
  // sidebands on multiples of the pitch, so the chime sounds more in tune than the bell's 3.5.
  chime.index = 1.1;
  chime.ratio = 3.0;
  chime.t60 = 1.3;
  Signal out;
  Strike(out, 0.0, chime, "E5", 0.5, 0.9f);
  Strike(out, 0.42, chime, "C5", 0.9, 0.9f);
  return out;
}

Signal JingleSounds::GiftBox() {
  // Paper rustle, a pop as the lid comes off, then a twinkle.
  Signal out = Signal::Seconds(0.16);
  Noise noise(10);
  Biquad paper = Biquad::BandPass(2600.0, 0.9);
  OnePole crinkle(40.0);
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // Slow, rectified noise serves as a random gain, capped at 1 below, so the rustle comes in
    // uneven gusts instead of a steady hiss.
    const float grain = std::fabs(crinkle.Process(noise.White())) * 14.0f;
    out[i] = paper.Process(noise.White()) * std::min(1.0f, grain) * static_cast<float>(std::min(1.0, t / 0.01)) * 0.6f;
  }
  out.FadeEdges(0.0, 0.03);
  // The pop starts at 0.15 s, just before the rustle ends at 0.16, so no gap opens between them.
  out.MixAt(Glide(Wave::Sine, 520.0, 160.0, 0.07, 0.001, 0.08), 0.15, 0.9f);
  Run(out, 0.22, 0.07, {"E6", "G6", "C7"}, 0.3, 0.55f, FmTone::Glockenspiel());
  out.MixAt(Shimmer(0.6, 0.2f, 11), 0.22);
  return out;
}

Signal JingleSounds::ChargeUpActivation() {
  // A resonant sweep charging up, released into a bell ping.
  Signal out = Signal::Seconds(0.52);
  Oscillator saw(Wave::Saw);
  Biquad filter;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    const double x = t / 0.52;
    // The cutoff climbs from 300 to 4200 Hz while the pitch climbs only from 110 to 440, so the
    // tone brightens as it rises, from about 2.7 to 9.5 times the pitch.
    if (i % 16 == 0) filter.SetLowPass(300.0 * std::pow(14.0, x), 4.0);
    out[i] = filter.Process(saw.Next(110.0 * std::pow(4.0, x))) * static_cast<float>(0.3 + 0.7 * x) * 0.6f;
  }
  out.FadeEdges(0.02, 0.03);
  // The ping enters 0.02 s before the sweep's end, covering its stop.
  Strike(out, 0.5, FmTone::Bell(), "A6", 0.3, 0.6f);
  Strike(out, 0.5, FmTone::Glockenspiel(), "E6", 0.3, 0.5f);
  return out;
}

Signal JingleSounds::SpeedUpActivation() {
  // Whoosh up, and three quick rising blips.
  Signal out = Signal::Seconds(0.36);
  Noise noise(12);
  Biquad band;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    const double x = t / 0.36;
    // The band sweeps from 500 to 6000 Hz by equal ratios, while the sine below swells the level
    // to its peak at 0.18 s and back to zero.
    if (i % 16 == 0) band.SetBandPass(500.0 * std::pow(12.0, x), 2.5);
    out[i] = band.Process(noise.White()) * static_cast<float>(std::sin(std::numbers::pi * x)) * 1.6f;
  }
  int k = 0;
  // The blips start at 0.24, 0.295 and 0.35 s, over the falling half of the whoosh, and each bends
  // up 6 percent, about a semitone.
  for (const char* n : {"C6", "E6", "G6"})
    out.MixAt(Glide(Wave::Sine, NoteHz(n), NoteHz(n) * 1.06, 0.07, 0.002, 0.12), 0.24 + 0.055 * k++, 0.5f);
  return out;
}

Signal JingleSounds::DoubleUpActivation() {
  Signal out = Coin("B5", "E6");
  // The second coin starts on the note where the first one ended, so the pair climbs two fourths
  // in a row.
  out.MixAt(Coin("E6", "A6"), 0.2);
  out.MixAt(Shimmer(0.5, 0.15f, 13), 0.2);
  return out;
}

Signal JingleSounds::PowerUpFullPatience() {
  // A warm chord swelling under a harp run: patience refilled, everyone calms down.
  Pad warm;
  warm.attack = 0.18;
  warm.release = 0.35;
  warm.cutoff = 1600.0;
  Signal out;
  int k = 0;
  // Seeds 40 to 43 keep the chord tones from starting in the same phase.
  for (const char* n : {"F4", "A4", "C5", "G5"}) out.MixAt(warm.Render(NoteHz(n), 0.75, 0.35f, 40 + k++), 0.0);
  double at = 0.05;
  for (const char* n : {"F5", "A5", "C6", "F6"}) {
    Pluck(out, at, PluckedString::Harp(), n, 0.6, 0.45f);
    at += 0.07;
  }
  // The harp's last string is at 0.26 s, so the bell follows roughly one step later, while the
  // chord is still held.
  Strike(out, 0.35, FmTone::Bell(), "A6", 0.5, 0.35f);
  return out;
}

}  // namespace pawlish
