/*
 * Composes two looping band pieces and renders them to stereo. Each song creates a sequencer, adds
 * a track per instrument, fills the tracks from phrase text, chord helpers or beat loops, and
 * renders last, once every note is in place. Small adapters give the different synth voices the
 * one call signature that tracks expect. The strum, bass and pad helpers read the same chord list,
 * which keeps the accompaniment in step with the harmony.
 */
#include "tools/soundgen/Songs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/Chord.h"
#include "tools/soundgen/FmTone.h"
#include "tools/soundgen/Pad.h"
#include "tools/soundgen/Percussion.h"
#include "tools/soundgen/PluckedString.h"
#include "tools/soundgen/Sequencer.h"

namespace pawlish {
namespace {

// The voice is built anew for each note because its settings depend on the pitch.
Instrument Marimba() {
  return [](double f, double held, float v, uint64_t seed) { return FmTone::Marimba(f).Render(f, held, v, seed); };
}
Instrument Glockenspiel() {
  return [](double f, double held, float v, uint64_t seed) { return FmTone::Glockenspiel().Render(f, held, v, seed); };
}
Instrument Keys() {
  return [](double f, double held, float v, uint64_t seed) { return FmTone::Keys().Render(f, held, v, seed); };
}
// The string is captured by value, so the temporary presets passed in can go away before
// rendering.
Instrument Pluck(PluckedString string) {
  return [string](double f, double held, float v, uint64_t seed) { return string.Render(f, held, v, seed); };
}
Instrument SoftPad() {
  return [](double f, double held, float v, uint64_t seed) { return Pad{}.Render(f, held, v, seed); };
}

// Strummed chords: a down-strum sounds low to high, an up-strum high to low and lighter.
struct Strum {
  double beat;
  bool down;
  float velocity;
};

// Lays the pattern over the bar in which each chord starts and keeps the strums that fall inside
// the chord. A two-beat chord at beat 26 counts from bar start 24, so of strums at 0, 1, 1.5, 2.5,
// 3 and 3.5 it plays those at 26.5, 27 and 27.5. The pattern is laid once per chord, so one longer
// than a bar is strummed only in its first bar.
void StrumChords(Track& track, const std::vector<Chord>& chords, const std::vector<Strum>& pattern, int low,
                 int beatsPerBar) {
  for (const Chord& chord : chords) {
    for (const Strum& s : pattern) {
      const double at = std::floor(chord.beat / beatsPerBar) * beatsPerBar + s.beat;
      // The small tolerance gives a strum on a chord change to the new chord alone, even if the
      // beat sums are slightly off.
      if (at < chord.beat - 1e-9 || at >= chord.beat + chord.beats - 1e-9) continue;
      std::vector<int> notes = chord.VoicingFrom(low);
      std::sort(notes.begin(), notes.end());
      if (!s.down) std::reverse(notes.begin(), notes.end());
      // Strings ring until the next strum: about half a beat.
      for (size_t i = 0; i < notes.size(); ++i)
        track.Add(at + 0.03 * static_cast<double>(i) * (s.down ? 1.0 : 0.7), 0.5, notes[i],
                  s.velocity * (s.down ? 1.0f : 0.75f));
    }
  }
}

// Root on the chord, the fifth halfway, and a step that leads into the next root.
void BassLine(Track& track, const std::vector<Chord>& chords, int low, bool walking) {
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord& chord = chords[c];
    // The last chord leads to the first, so the bass line also joins up across the loop.
    const Chord& next = chords[(c + 1) % chords.size()];
    const int root = chord.RootFrom(low);
    // Drops the fifth an octave when it would rise over 14 semitones above low. With low 41, root
    // 48 keeps 55, but root 50 takes 45 instead of 57.
    const int fifth = root + 7 > low + 14 ? root - 5 : root + 7;
    const int nextRoot = next.RootFrom(low);
    // One semitone from the next root, on the side the line comes from: root 41 going to 50 plays
    // 49, and 50 going to 43 plays 44. A repeated root is approached from above.
    const int approach = nextRoot + (nextRoot > root ? -1 : 1);
    if (chord.beats >= 4.0) {
      if (walking) {
        // The chord's second interval decides; anything other than 3 semitones is played as a
        // major third.
        const int third = root + (chord.intervals[1] == 3 ? 3 : 4);
        track.Add(chord.beat, 0.9, root, 0.85f);
        track.Add(chord.beat + 1, 0.9, third, 0.65f);
        track.Add(chord.beat + 2, 0.9, fifth, 0.75f);
        track.Add(chord.beat + 3, 0.9, approach, 0.65f);
      } else {
        track.Add(chord.beat, 1.5, root, 0.85f);
        track.Add(chord.beat + 2, 1.0, fifth, 0.7f);
        track.Add(chord.beat + 3.5, 0.5, approach, 0.6f);
      }
    } else {
      // Shorter chords have room only for the root and the approach. The approach sits one beat
      // in, which in a two-beat chord is the last beat before the change.
      track.Add(chord.beat, 0.9, root, 0.85f);
      track.Add(chord.beat + 1, 0.9, approach, 0.65f);
    }
  }
}

void PadChords(Track& track, const std::vector<Chord>& chords, int low, float velocity) {
  for (const Chord& chord : chords)
    for (int n : chord.VoicingFrom(low)) track.Add(chord.beat, chord.beats, n, velocity);
}

// For percussion with no pitch or length: both arguments are dropped, so the 60 and the beats
// given to these tracks don't affect the sound.
Instrument Drum(Signal (*piece)(float, uint64_t)) {
  return [piece](double, double, float v, uint64_t seed) { return piece(v, seed); };
}

}  // namespace

// At 98 bpm a beat is 27000 samples, so the 16 bars make a loop of 1728000 frames, about 39
// seconds. Melody and chords are written separately and must both cover 64 beats.
StereoSignal Songs::Menu() {
  constexpr int BARS = 16;
  Sequencer seq(98.0, 4, BARS, 0.6);
  const std::vector<Chord> chords = Progression(
      "Fmaj7 | Dm7 | Gm7 | C7 | Fmaj7 | Dm7 | Gm7 C7 | F6 |"
      "Bbmaj7 | Am7 | Gm7 | C7 | Bbmaj7 | A7 | Dm7 G7 | Gm7 C7",
      4);

  Track& melody = seq.AddTrack(Marimba(), 0.55f, 0.15f, 0.28f);
  melody.Phrase(0,
                "r:.5 C5:.5 F5:.5 E5:.5 F5:1 A5:1 | G5:.5 F5:.5 D5:1 r:.5 A4:.5 C5:1 |"
                " D5:.5 Bb4:.5 D5:.5 F5:.5 G5:1.5 F5:.5 | E5:1.5 D5:.5 C5:1 r:1 |"
                " r:.5 C5:.5 F5:.5 E5:.5 F5:1 C6:1 | A5:.5 G5:.5 F5:1 D5:1 F5:1 |"
                " G5:.5 F5:.5 D5:1 E5:.5 G5:.5 Bb5:1 | A5:2 r:.5 F5:.5 G5:.5 A5:.5 |"
                " Bb5:1.5 A5:.5 F5:1 D5:1 | E5:1.5 G5:.5 C5:1 r:1 |"
                " D5:.5 F5:.5 Bb5:.5 A5:.5 G5:1 F5:1 | E5:1 G5:1 C6:1.5 r:.5 |"
                " D6:1 C6:.5 Bb5:.5 A5:1 F5:1 | E5:1 C#5:1 A4:1 G5:1 |"
                " F5:.5 E5:.5 D5:1 B4:.5 D5:.5 F5:1 | Bb4:.5 D5:.5 G5:1 E5:.5 D5:.5 C5:.5 Bb4:.5",
                0.8f);

  // The glockenspiel doubles the climb of the second half an octave up, softly.
  Track& glock = seq.AddTrack(Glockenspiel(), 0.25f, 0.35f, 0.35f);
  glock.Phrase(48, "D7:1 C7:.5 Bb6:.5 A6:1 F6:1 | E6:1 C#6:1 A5:1 G6:1", 0.6f);
  // The opening rest counts as part of the phrase, so F6 enters at beat 30 and A6 at 31, closing
  // the first half. Phrases may be added out of time order, since each note stores its own beat.
  glock.Phrase(28, "r:2 F6:.5 G6:.5 A6:1", 0.5f);

  Track& uke = seq.AddTrack(Pluck(PluckedString::Ukulele()), 0.48f, -0.35f, 0.2f);
  // Every string of a chord is jittered separately. On-beat down-strums space the strings about 22
  // ms apart, so 6 ms either way can't change their order.
  uke.timingJitter = 0.006;
  StrumChords(
      uke, chords,
      {{0, true, 0.8f}, {1, true, 0.6f}, {1.5, false, 0.5f}, {2.5, false, 0.55f}, {3, true, 0.65f}, {3.5, false, 0.5f}},
      60, 4);

  Track& bass = seq.AddTrack(Pluck(PluckedString::Bass()), 0.75f, 0.0f, 0.08f);
  BassLine(bass, chords, 41, false);

  Track& pad = seq.AddTrack(SoftPad(), 0.14f, -0.1f, 0.4f);
  PadChords(pad, chords, 53, 0.6f);

  Track& shaker = seq.AddTrack(Drum(&Percussion::Shaker), 0.34f, 0.45f, 0.1f);
  Track& brush = seq.AddTrack(Drum(&Percussion::Brush), 0.4f, -0.2f, 0.15f);
  Track& kick = seq.AddTrack([](double, double, float v, uint64_t) { return Percussion::Kick(v); }, 0.5f, 0.0f, 0.0f);
  // The shaker is louder between the beats, where swing 0.6 delays it; the brush takes beats two
  // and four, and the kick one and three, with the first stronger.
  for (int beat = 0; beat < 4 * BARS; ++beat) {
    shaker.Add(beat, 0.5, 60, 0.5f);
    shaker.Add(beat + 0.5, 0.5, 60, 0.8f);
    if (beat % 2 == 1) brush.Add(beat, 1, 60, 0.7f);
    if (beat % 2 == 0) kick.Add(beat, 1, 60, beat % 4 == 0 ? 0.8f : 0.55f);
  }
  return seq.Render(301, 0.55f, 0.5f);
}

// At 126 bpm a beat is 21000 samples, so the 24 bars make 2016000 frames, about 46 seconds. The
// form is three eight-bar sections: the tune from beat 0, a contrasting one from 32, and the first
// tune's return from 64 with a new ending at 80.
StereoSignal Songs::Game() {
  constexpr int BARS = 24;
  Sequencer seq(126.0, 4, BARS, 0.58);
  const std::vector<Chord> chords = Progression(
      "C | Am7 | Dm7 | G7 | C | Am7 | Dm7 G7 | C |"
      "F | G | Em7 Am7 | Dm7 G7 | F | E7 | Am7 D7 | Dm7 G7 |"
      "C | A7 | Dm7 | G7 | Em7 A7 | Dm7 G7 | C Am7 | Dm7 G7",
      4);

  // The closing bar line makes Phrase check the fourth bar's length too. The text is used at beats
  // 0 and 64.
  const char* tuneA =
      "E5:.5 G5:.5 C6:.5 G5:.5 E5:1 C5:.5 D5:.5 | E5:.5 C5:.5 A4:1 r:.5 G4:.5 A4:.5 C5:.5 |"
      " D5:.5 F5:.5 A5:.5 F5:.5 D5:1 C5:1 | B4:.5 D5:.5 G5:1 F5:1 r:1 |";
  Track& melody = seq.AddTrack(Marimba(), 0.5f, 0.12f, 0.22f);
  melody.Phrase(0, tuneA, 0.8f);
  melody.Phrase(16,
                "E5:.5 G5:.5 C6:.5 D6:.5 E6:1 D6:.5 C6:.5 | A5:1 G5:.5 E5:.5 C5:1 E5:1 |"
                " F5:.5 A5:.5 D6:1 B5:.5 G5:.5 F5:1 | E5:1.5 C5:.5 r:1 A4:.5 B4:.5",
                0.8f);
  const char* tuneB =
      "C5:.5 F5:.5 A5:1 G5:.5 F5:.5 A5:1 | B5:1 G5:.5 D5:.5 B4:1 D5:1 |"
      " E5:.5 G5:.5 B5:1 A5:.5 E5:.5 C6:1 | D6:.5 C6:.5 A5:1 B5:.5 G5:.5 F5:1 |"
      " A5:1.5 G5:.5 F5:.5 E5:.5 F5:1 | G#5:1 B5:.5 G#5:.5 E5:1 D5:1 |"
      " C5:.5 E5:.5 A5:1 F#5:.5 A5:.5 C6:1 | D6:1 A5:1 B5:.5 G5:.5 F5:.5 D5:.5";
  melody.Phrase(32, tuneB, 0.75f);
  melody.Phrase(64, tuneA, 0.8f);
  melody.Phrase(80,
                "G5:.5 E5:.5 B5:1 C#6:.5 A5:.5 G5:1 | F5:.5 A5:.5 D6:1 B5:.5 D6:.5 F6:1 |"
                " E6:1 C6:.5 G5:.5 A5:.5 E5:.5 C5:1 | D5:.5 F5:.5 A5:1 G5:.5 F5:.5 D5:.5 B4:.5",
                0.85f);
  // Bar 18 answers with the A7 colour instead of repeating bar 2.
  melody.notes.erase(std::remove_if(melody.notes.begin(), melody.notes.end(),
                                    [](const Note& n) { return n.beat >= 68 && n.beat < 72; }),
                     melody.notes.end());
  // Must follow the erase, which would otherwise remove these notes as well. The rhythm is that of
  // the bar it replaces, with each C raised to C# to fit the A7 chord.
  melody.Phrase(68, "E5:.5 C#5:.5 A4:1 r:.5 G4:.5 A4:.5 C#5:.5", 0.8f);

  // Glockenspiel sings the middle section with the marimba, an octave up.
  Track& glock = seq.AddTrack(Glockenspiel(), 0.21f, 0.4f, 0.3f);
  // A scratch track used only to parse the tune; it is never added to the sequencer, so it needs
  // no instrument. Its default of 4 beats per bar suits the bar lines in the text.
  Track octave;
  octave.Phrase(32, tuneB, 0.6f);
  for (const Note& n : octave.notes) glock.Add(n.beat, n.beats, n.pitch + 12, n.velocity);

  // Pizzicato chords on every off-beat: the salon's busy little heartbeat.
  Track& pizz = seq.AddTrack(Pluck(PluckedString::Pizzicato()), 0.85f, 0.4f, 0.2f);
  // Stepping from half a beat gives a four-beat chord four stabs and a two-beat chord two, so a
  // chord change needs no special case.
  for (const Chord& chord : chords)
    for (double b = 0.5; b < chord.beats; b += 1.0)
      for (int n : chord.VoicingFrom(55)) pizz.Add(chord.beat + b, 0.25, n, 0.6f);

  // Keys on the Charleston rhythm (one, and the "and" of two).
  Track& keys = seq.AddTrack(Keys(), 0.11f, -0.35f, 0.25f);
  for (const Chord& chord : chords) {
    for (int n : chord.VoicingFrom(52)) {
      keys.Add(chord.beat, 1.0, n, 0.6f);
      // The second hit is left out of shorter chords, which get only the one on their first beat.
      if (chord.beats >= 4.0) keys.Add(chord.beat + 1.5, 0.5, n, 0.5f);
    }
  }

  Track& bass = seq.AddTrack(Pluck(PluckedString::Bass()), 0.7f, 0.0f, 0.06f);
  BassLine(bass, chords, 40, true);

  Track& pad = seq.AddTrack(SoftPad(), 0.13f, 0.0f, 0.4f);
  PadChords(pad, chords, 55, 0.6f);

  Track& kick = seq.AddTrack([](double, double, float v, uint64_t) { return Percussion::Kick(v); }, 0.6f, 0.0f, 0.0f);
  Track& snap = seq.AddTrack(Drum(&Percussion::Snap), 0.9f, -0.15f, 0.25f);
  Track& shaker = seq.AddTrack(Drum(&Percussion::Shaker), 0.35f, 0.5f, 0.1f);
  // Unlike the Drum pieces, the wood block uses its pitch, so it has its own adapter and can play
  // phrases.
  Track& block = seq.AddTrack(
      [](double f, double, float v, uint64_t seed) { return Percussion::WoodBlock(f, v, seed); }, 0.6f, -0.45f, 0.15f);
  for (int beat = 0; beat < 4 * BARS; ++beat) {
    const int inBar = beat % 4;
    if (inBar == 0 || inBar == 2) kick.Add(beat, 1, 60, inBar == 0 ? 0.85f : 0.65f);
    if (inBar == 1 || inBar == 3) snap.Add(beat, 1, 60, 0.7f);
    shaker.Add(beat, 0.5, 60, 0.45f);
    shaker.Add(beat + 0.5, 0.5, 60, 0.75f);
  }
  // Wood-block taps at the end of every second bar, and a fill in the last bar leading home.
  for (int bar = 1; bar < BARS - 1; bar += 2) block.Phrase(bar * 4 + 3, "E6:.5 G6:.5", 0.6f);
  // The loop above stops before the last bar, so its tap at beat 95 doesn't sound on top of this
  // fill, which runs from beat 94 to the loop's end at 96.
  block.Phrase((BARS - 1) * 4 + 2, "G6:.5 E6:.5 D6:.5 C6:.5", 0.7f);
  return seq.Render(302, 0.5f, 0.45f);
}

}  // namespace pawlish
