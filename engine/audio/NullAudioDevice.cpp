/*
 * Keeps the effects and music asked for as plain records, so calls change only the map of effects,
 * the music path and the volume, and unknown ids are ignored.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace pawlish {

bool NullAudioDevice::LoadClip(const std::string& path) { return !path.empty(); }

int NullAudioDevice::PlayEffect(const std::string& path, float volume, bool loop) {
  if (path.empty()) return NO_CHANNEL;
  // Raised before a channel is sought, so listeners also hear of a request that then returns
  // NO_CHANNEL.
  onEffectPlayed(path);
  if (effects_.size() >= CHANNELS) {
    // Ids only grow and the map is sorted by id, so the first entry that doesn't loop is the
    // oldest one-shot.
    auto oldest = std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e.second.loop; });
    if (oldest == effects_.end()) return NO_CHANNEL;  // every channel holds a loop
    effects_.erase(oldest);
  }
  const int id = nextId_++;
  effects_[id] = Effect{path, std::clamp(volume, 0.f, 1.f), loop};
  return id;
}

void NullAudioDevice::PauseEffect(int id) {
  if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void NullAudioDevice::ResumeEffect(int id) {
  if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void NullAudioDevice::SetEffectVolume(int id, float volume) {
  if (auto it = effects_.find(id); it != effects_.end()) it->second.volume = std::clamp(volume, 0.f, 1.f);
}

void NullAudioDevice::PlayMusic(const std::string& path, float, bool) { music_ = path; }

void NullAudioDevice::StopMusic(float) { music_.clear(); }

void NullAudioDevice::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.f, 1.f); }

}  // namespace pawlish
