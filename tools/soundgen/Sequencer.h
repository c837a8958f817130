#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/soundgen/Signal.h"

namespace pawlish {

struct Note {
  double beat = 0.0;
  double beats = 1.0;
  double pitch = 60.0;  // note number; fractional for drums tuned by ear
  float velocity = 0.8f;
};

// Renders one note.  `seed` differs per note so repeated notes do not sound stamped out.
using Instrument = std::function<Signal(double frequency, double seconds, float velocity, uint64_t seed)>;

struct Track {
  Instrument instrument;
  float gain = 1.0f;
  float pan = 0.0f;             // -1 left ... 1 right
  float reverb = 0.2f;          // send into the shared room
  double timingJitter = 0.004;  // seconds either way: a human player
  float velocityJitter = 0.08f;
  int beatsPerBar = 4;
  std::vector<Note> notes;

  void Add(double beat, double beats, double pitch, float velocity);
  // "C5:1 r:.5 E5:.5 [C4 E4 G4]:2 |": pitch:beats, "r" rests, brackets play together.  A
  // trailing '!' accents (velocity +0.15), a '~' plays the note softly (x0.6).  A '|' is a bar
  // line and must fall on a whole bar from `startBeat`, which catches a miscounted bar.  Returns
  // the beat after the phrase.  Throws std::invalid_argument on a malformed phrase.
  double Phrase(double startBeat, std::string_view text, float velocity = 0.8f);
};

// A loop of `bars` bars.  Off-beat eighths are pushed later by `swing` (0.5 straight, 0.67
// triplet feel).  Every note's tail wraps round to the start, so the loop is seamless.
class Sequencer {
 public:
  Sequencer(double bpm, int beatsPerBar, int bars, double swing);

  Track& AddTrack(Instrument instrument, float gain, float pan, float reverb);
  double SecondsAt(double beat) const;
  double TotalBeats() const { return static_cast<double>(beatsPerBar_) * bars_; }
  size_t LoopFrames() const;

  StereoSignal Render(uint64_t seed, float roomSize, float damping) const;

 private:
  double bpm_;
  int beatsPerBar_;
  int bars_;
  double swing_;
  std::deque<Track> tracks_;  // deque: AddTrack hands out references that must stay valid
};

}  // namespace pawlish
