#include "game/floor/StationAudioSource.h"

#include "game/base/Game.h"
#include "game/progress/PlayerData.h"

namespace pawlish {

void StationAudioSource::Start() {
  pauseSub_ = Game::Current().onPauseChanged.Subscribe([this](bool paused) { mute = paused; });
  soundsSub_ = PlayerData::Instance().soundsOffStateChange.Subscribe([this](bool) { RefreshVolume(); });
  RefreshVolume();
}

void StationAudioSource::RefreshVolume() {
  // Only once the save record is up: activation while the scene is being built must not load it.
  PlayerData* player = Game::HasCurrent() ? Game::Current().FindSingleton<PlayerData>() : nullptr;
  if (!player) return;
  volume = player->SoundsOff() ? 0.0f : normalVolume;
}

}  // namespace pawlish
