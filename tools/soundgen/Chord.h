#pragma once
#include <string_view>
#include <vector>

namespace pawlish {

// Pitch names: "C4" is middle C (note number 60); sharps "F#3", flats "Bb3".  Throws
// std::invalid_argument on a malformed name: tunes are written by hand, a typo must stop the tool.
int NoteNumber(std::string_view name);
double NoteFrequency(double noteNumber);

// A chord of a progression: its place in the bar and its tones as pitch classes over the root.
struct Chord {
  double beat = 0.0;
  double beats = 4.0;
  int root = 0;                // pitch class, 0 = C
  std::vector<int> intervals;  // semitones over the root, the root (0) first

  // The root as the lowest note number >= `low`.
  int RootFrom(int low) const;
  // Every tone once, each at its lowest note number >= `low`: close voicings that move little
  // from chord to chord.
  std::vector<int> VoicingFrom(int low) const;
};

// "Fmaj7 | Dm7 | Gm7 C7 | F6": bars split by '|', chords within a bar share it equally.
// Qualities: major, m, 7, m7, maj7, 6, m6, 9, dim, sus4.
std::vector<Chord> Progression(std::string_view text, int beatsPerBar);

}  // namespace pawlish
