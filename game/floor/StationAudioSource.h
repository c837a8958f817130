#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace pawlish {

// A station's own looping working sound.  What it plays is state the audio backend reads.
class StationAudioSource : public Component {
 public:
  void Play() { playing = true; }
  void Stop() { playing = false; }
  bool Audible() const { return playing && !mute && volume > 0.0f; }

  std::string clip;  // "audio/loop_bath.ogg"
  float volume = 1.0f;
  bool mute = false;
  bool playing = false;
};

}  // namespace pawlish
