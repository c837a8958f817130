#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Signal.h"

namespace pawlish {

enum class ClipKind {
  Effect,  // one-shot, 0.05-1.5 s, starts and ends on silence
  Loop,    // station working sound, repeats seamlessly
  Music,   // stereo tune, repeats seamlessly
};

// Effects and station loops are levelled to one loudness (RMS of their loudest 50 ms), each
// nudged by its `trimDb`; every clip stays under the peak ceiling.  The ceiling sits 1 dB
// below the -1 dBFS the game asks for, room for the overshoot of lossy encoding.
constexpr float PEAK_CEILING_DB = -2.0f;
constexpr float EFFECT_LOUDNESS_DB = -15.0f;
constexpr float LOOP_LOUDNESS_DB = -21.0f;
constexpr double MAX_EFFECT_SECONDS = 1.5;

struct ClipRecipe {
  std::string name;  // file name without extension
  ClipKind kind;
  std::string description;  // for the content folder's README
  float trimDb = 0.0f;
  std::function<std::vector<Signal>()> render;  // one channel, or two for music
};

// Every clip the game ships: one per sound key, the station loops, the two tunes.
const std::vector<ClipRecipe>& ClipCatalog();

// The recipe's sound, finished for shipping: effects have their silent tail trimmed, their
// edges faded, and are cut to MAX_EFFECT_SECONDS; all are levelled as above.
std::vector<Signal> RenderClip(const ClipRecipe& recipe);

}  // namespace pawlish
