#pragma once
#include "tools/soundgen/Signal.h"

namespace pawlish {

// Working sounds the stations loop while a service runs.  Every steady tone completes a whole
// number of cycles per loop, the noise crossfades over the seam and the splashes, strokes and
// clunks near the end ring on into the start, so the loop point cannot be heard.
struct StationLoops {
  static Signal Bath();       // running water and bubbles
  static Signal Grooming();   // soft electric clippers and brush strokes
  static Signal Dispenser();  // motor hum, a clunk, kibble pouring
};

}  // namespace pawlish
