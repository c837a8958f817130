/*
 * Turns hand-written note names and chord progressions into note numbers, frequencies and timed
 * chords. Pitch reads the letter and accidental for both: NoteNumber adds the octave, while
 * Progression wraps the pitch to one octave and passes the rest of the name to Quality. Its chords
 * carry no octave until RootFrom or VoicingFrom places them at or above a given note.
 */
#include "tools/soundgen/Chord.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace pawlish {
namespace {

// Letter with an optional '#' or 'b', in semitones over the octave's C (Cb is -1, B# is 12);
// `used` receives how many characters it took.
int Pitch(std::string_view text, size_t& used) {
  static constexpr int LETTERS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') throw std::invalid_argument("bad pitch: " + std::string(text));
  int pc = LETTERS[text[0] - 'A'];
  used = 1;
  if (text.size() > 1 && text[1] == '#')
    pc += 1, used = 2;
  else if (text.size() > 1 && text[1] == 'b')
    pc -= 1, used = 2;
  return pc;
}

// Adding 12 before the modulo keeps Cb in range: -1 becomes 11, and B# goes from 12 to 0.
int PitchClass(std::string_view text, size_t& used) { return (Pitch(text, used) + 12) % 12; }

std::vector<int> Quality(std::string_view q) {
  if (q.empty()) return {0, 4, 7};
  if (q == "m") return {0, 3, 7};
  if (q == "7") return {0, 4, 7, 10};
  if (q == "m7") return {0, 3, 7, 10};
  if (q == "maj7") return {0, 4, 7, 11};
  if (q == "6") return {0, 4, 7, 9};
  if (q == "m6") return {0, 3, 7, 9};
  // The fifth is left out, so a ninth chord still has four tones.
  if (q == "9") return {0, 4, 10, 14};
  if (q == "dim") return {0, 3, 6, 9};
  if (q == "sus4") return {0, 5, 7};
  throw std::invalid_argument("bad chord quality: " + std::string(q));
}

}  // namespace

int NoteNumber(std::string_view name) {
  size_t used = 0;
  const int pitch = Pitch(name, used);
  const std::string octave(name.substr(used));
  if (octave.empty() || octave.find_first_not_of("-0123456789") != std::string::npos)
    throw std::invalid_argument("bad note: " + std::string(name));
  // The accidental never changes the octave digit: "Cb4" is 5 * 12 - 1 = 59, the same key as B3.
  return (std::stoi(octave) + 1) * 12 + pitch;
}

double NoteFrequency(double noteNumber) { return 440.0 * std::pow(2.0, (noteNumber - 69.0) / 12.0); }

// In C++ the remainder of a negative number is negative, hence the second + 12. Root 0 from low
// 43: -43 % 12 is -7, which becomes 5, giving 48.
int Chord::RootFrom(int low) const { return low + ((root - low) % 12 + 12) % 12; }

std::vector<int> Chord::VoicingFrom(int low) const {
  std::vector<int> notes;
  // Tones keep the order of the intervals, not of pitch: F major from 60 gives 65, 69, 60.
  for (int i : intervals) notes.push_back(low + ((root + i - low) % 12 + 12) % 12);
  return notes;
}

std::vector<Chord> Progression(std::string_view text, int beatsPerBar) {
  std::vector<Chord> chords;
  int bar = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('|', pos);
    if (end == std::string_view::npos) end = text.size();
    std::vector<std::string_view> names;
    const std::string_view barText = text.substr(pos, end - pos);
    size_t i = 0;
    while (i < barText.size()) {
      while (i < barText.size() && barText[i] == ' ') ++i;
      size_t j = i;
      while (j < barText.size() && barText[j] != ' ') ++j;
      if (j > i) names.push_back(barText.substr(i, j - i));
      i = j;
    }
    for (size_t c = 0; c < names.size(); ++c) {
      Chord chord;
      size_t used = 0;
      chord.root = PitchClass(names[c], used);
      chord.intervals = Quality(names[c].substr(used));
      chord.beats = static_cast<double>(beatsPerBar) / static_cast<double>(names.size());
      // With four beats to the bar, "Gm7 C7" as the third bar gives two chords of 2 beats,
      // starting at 8 and 10.
      chord.beat = bar * beatsPerBar + static_cast<double>(c) * chord.beats;
      chords.push_back(chord);
    }
    // A blank bar takes no time, so a trailing or doubled '|' adds no rest.
    if (!names.empty()) ++bar;
    pos = end + 1;
  }
  return chords;
}

}  // namespace pawlish
