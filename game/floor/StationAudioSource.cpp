#include "game/floor/StationAudioSource.h"

#include "game/base/Game.h"
#include "game/progress/PlayerData.h"

#include <algorithm>

namespace pawlish {

namespace {
std::vector<StationAudioSource*>& LiveSources() {
  static std::vector<StationAudioSource*> live;
  return live;
}
}  // namespace

const std::vector<StationAudioSource*>& StationAudioSource::Live() { return LiveSources(); }

void StationAudioSource::Awake() { LiveSources().push_back(this); }

StationAudioSource::~StationAudioSource() { std::erase(LiveSources(), this); }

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
