#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"

namespace pawlish {

class LevelManager;

// Occasional pet noises while a level runs, on a player of its own: muted while the game is
// paused, at volume 0 while the player has sounds off (the timer still runs).
class AnimalSoundController : public Component {
 public:
  void Start() override;
  void Update(float dt) override;

  void StartPlaying();
  void EndPlaying();
  // Noises start with the level and its second chance and stop when its play ends.
  void Follow(LevelManager& level);

  float randomOffset = 5;
  float startPlayingAfter = 10;
  float repeatSoundDelay = 25;
  std::vector<SoundKey> animaSoundKeys{SoundKey::AnimalCatIdle, SoundKey::AnimalDogIdle};
  int currentAnimalSoundIndex = 0;
  float currentTime = 0;
  float playNextSoundAfter = 0;
  bool levelStarted = false;

  // The own player: its volume, mute and the last play (a device id, or -1).
  float volume = 1;
  bool mute = false;
  int audioSource = -1;
  // Each noise as it is due, also without an audio device.
  Callback<SoundKey> onSoundPlayed;

 private:
  void RefreshVolume();
  void ApplyVolume();

  Subscription pause_;
  Subscription sounds_;
  Subscriptions level_;  // the level it follows: starts, second chances, ends
};

}  // namespace pawlish
