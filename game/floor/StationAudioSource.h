#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

namespace pawlish {

// A station's own looping working sound.  Muted while the game is paused; its volume is 0 while
// the player has sounds off and `normalVolume` otherwise, set when it starts and each time it
// becomes active.  What it plays is state the audio backend reads.  Every source on a node is
// listed in Live() (game thread only), so the backend need not walk the scene for them.
class StationAudioSource final : public Component {
 public:
  ~StationAudioSource() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override { RefreshVolume(); }

  void Play() { playing = true; }
  void Stop() { playing = false; }
  bool Audible() const { return playing && !mute && volume > 0.0f; }
  void RefreshVolume();
  // The sources of every scene, in the order they were added.
  static const std::vector<StationAudioSource*>& Live();

  std::string clip;  // "audio/loop_bath.ogg"
  float normalVolume = 1.0f;
  float volume = 1.0f;
  bool mute = false;
  bool playing = false;

 private:
  Subscription pauseSub_;
  Subscription soundsSub_;
};

}  // namespace pawlish
