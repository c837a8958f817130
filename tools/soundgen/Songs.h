#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// The two music loops.  Tempi give a whole number of samples per beat, so the loop length is
// exact and the last bar's turnaround leads straight back into the first.
struct Songs {
  // F major, 98 bpm, light swing: ukulele strums, marimba tune, pizzicato bass, soft pad.
  static StereoSignal Menu();
  // C major, 126 bpm: marimba and glockenspiel tune, pizzicato off-beats, walking bass, kit.
  static StereoSignal Game();
};

}  // namespace pawlish
