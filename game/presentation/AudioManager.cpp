#include "game/presentation/AudioManager.h"

#include "game/progress/PlayerData.h"

namespace pawlish {

void AudioManager::PlayAudio(SoundKey audioClipKey) {
  if (PlayerData::Instance().SoundsOff()) return;
  playedSounds.push_back(audioClipKey);
}

void AudioManager::StopNonLoopedSound() { ++nonLoopedStops; }

}  // namespace pawlish
