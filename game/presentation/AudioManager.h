#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace pawlish {

// The game's one-shot effect player, reached through UIManager's audioManager.  Until the audio
// backend plays clips it keeps the keys it was asked to play, which the tests and the driver read.
class AudioManager : public Component {
 public:
  // Nothing when the player has switched sounds off.
  void PlayAudio(SoundKey audioClipKey);
  // Stops every effect still playing on the one-shot player.
  void StopNonLoopedSound();

  std::vector<SoundKey> playedSounds;  // every effect played, in order
  int nonLoopedStops = 0;
};

}  // namespace pawlish
