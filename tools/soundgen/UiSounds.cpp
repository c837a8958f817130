/*
 * Builds short interface sounds by layering struck tones, wood blocks and pitch glides into a
 * Signal that each method returns by value, so calls share no state. Later layers are mixed in at
 * an offset and a lower or equal gain. CantPickItem is the exception that computes its own
 * samples.
 */
#include "tools/soundgen/UiSounds.h"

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

Signal UiSounds::Timer() {
  Signal out;
  out.MixAt(Percussion::WoodBlock(1900.0, 1.0f, 1), 0.0);
  out.MixAt(Percussion::WoodBlock(1400.0, 0.85f, 2), 0.25);
  return out;
}

Signal UiSounds::StationsClick() {
  Signal out = Percussion::WoodBlock(950.0, 0.9f, 3);
  Strike(out, 0.0, MarimbaAt("G5"), "G5", 0.04, 0.35f);
  return out;
}

Signal UiSounds::ProcessComplete() {
  Signal out;
  const FmTone glock = FmTone::Glockenspiel();
  Strike(out, 0.0, glock, "E6", 0.2, 0.75f);
  Strike(out, 0.09, glock, "A6", 0.45, 0.9f);
  Strike(out, 0.09, MarimbaAt("A5"), "A5", 0.3, 0.35f);
  return out;
}

Signal UiSounds::Popup() {
  Signal out = Glide(Wave::Sine, 320.0, 880.0, 0.16, 0.004, 0.2);
  out.Mix(Glide(Wave::Triangle, 640.0, 1760.0, 0.16, 0.004, 0.12), 0, 0.15f);
  return out;
}

Signal UiSounds::CoinCollect() { return Coin("B5", "E6"); }

Signal UiSounds::CantPickItem() {
  // Two soft low "bonks" falling: a polite "nope", never harsh.
  Signal out;
  // The oscillator outlives the loop, so its phase carries over from one note to the next, while
  // the low-pass is built afresh for each.
  Oscillator sq(Wave::Square);
  for (int n = 0; n < 2; ++n) {
    Signal note = Signal::Seconds(0.13);
    Biquad lp = Biquad::LowPass(900.0, 0.9);
    const double f = n == 0 ? NoteHz("E4") : NoteHz("C4");
    for (size_t i = 0; i < note.Size(); ++i) {
      const double t = static_cast<double>(i) / SAMPLE_RATE;
      // Pitch sags by 5% over the note, and a 4 ms ramp starts it from zero: at 2 ms the gain is
      // 0.5.
      note[i] = lp.Process(sq.Next(f * (1.0 - 0.05 * t / 0.13))) * std::min(1.0f, static_cast<float>(t / 0.004)) *
                Decay60(t, 0.25);
    }
    // The decay time of 0.25 is longer than the note, so without this fade the note would be cut
    // off while still sounding.
    note.FadeEdges(0.0, 0.02);
    out.MixAt(note, n * 0.12);
  }
  return out;
}

Signal UiSounds::ButtonClick() {
  Signal out = Glide(Wave::Sine, 1300.0, 650.0, 0.06, 0.0008, 0.07);
  out.Mix(Percussion::WoodBlock(2400.0, 0.35f, 14), 0, 1.0f);
  return out;
}

}  // namespace pawlish
