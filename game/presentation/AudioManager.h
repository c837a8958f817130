#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace pawlish {

// The game's one-shot effect player, reached through UIManager's audioManager.  Until the audio
// backend plays clips it keeps the keys it was asked to play, which the tests and the driver read.
class AudioManager : public Component {
 public:
  enum class MusicState : int { None = 0, Menu = 1, Game = 2 };

  // Nothing when the player has switched sounds off.
  void PlayAudio(SoundKey audioClipKey);
  // Stops every effect still playing on the one-shot player.
  void StopNonLoopedSound();
  // The music the screens ask for; until the music player exists only the state is kept.
  void UpdateMusic(MusicState musicState) { currentMusicState = musicState; }
  void MuteMusic(bool value) { musicMuted = value; }

  MusicState currentMusicState = MusicState::None;
  bool musicMuted = false;

  std::vector<SoundKey> playedSounds;  // every effect played, in order
  int nonLoopedStops = 0;
};

}  // namespace pawlish
