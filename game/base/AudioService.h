#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "game/core/Enums.h"

namespace pawlish {

// Sound effects by key, for every layer of the game.  One implementation registers with the Game
// (Game::SetAudio); without one the game is silent.
class AudioService {
 public:
  // Nothing when the player has switched sounds off.
  virtual void PlayAudio(SoundKey key) = 0;
  // The sounds-off check is made when the sound is due.
  virtual void PlayAudio(SoundKey key, float delay) = 0;
  // Stops every one-shot effect still playing.
  virtual void StopNonLoopedSound() = 0;
  // The clip a key plays; empty when it has none.
  virtual std::string GetAudioClipFromLibraryByKey(SoundKey key) const = 0;

  // Each effect played by key, as it starts, also without an audio device.
  Callback<SoundKey> onSoundPlayed;

 protected:
  ~AudioService() = default;
};

// Plays through the current Game's audio service; silent when there is none.
void PlaySound(SoundKey key);

}  // namespace pawlish
