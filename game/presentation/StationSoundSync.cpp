/*
 * Matches the looping effects on the audio device to the stations' sources each time Sync is
 * called. plays_ holds one entry per source with its channel and last volume, so the device is
 * told only of changes.
 */
#include "game/presentation/StationSoundSync.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Node.h"
#include "game/floor/StationAudioSource.h"

namespace pawlish {

void StationSoundSync::Sync(Node& root, AudioDevice* device) {
  if (!device) return;
  const Scene* scene = &root.GetScene();
  // Gone or stopped sources first, so their channels are free for the new ones.
  std::erase_if(plays_, [&](const Play& p) {
    StationAudioSource* source = p.source.Get();
    const bool keep = source && source->playing && source->IsActiveAndEnabled();
    if (!keep) device->StopEffect(p.id);
    return !keep;
  });
  for (StationAudioSource* source : StationAudioSource::Live()) {
    // The live list is not tied to one scene, so sources outside the root's scene are passed over.
    if (&source->GetScene() != scene || !source->playing || !source->IsActiveAndEnabled() || source->clip.empty()) continue;
    // A muted source keeps its channel at volume 0, so its loop runs on and is not restarted when
    // unmuted.
    const float volume = source->mute ? 0.0f : source->volume;
    auto it = std::find_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.source.Get() == source; });
    if (it == plays_.end()) {
      const int id = device->PlayEffect(source->clip, volume, true);
      // A source that got no channel is not recorded, so the next Sync tries it again.
      if (id != AudioDevice::NO_CHANNEL) plays_.push_back({source, id, volume});
    } else if (it->volume != volume) {
      device->SetEffectVolume(it->id, volume);
      it->volume = volume;
    }
  }
}

void StationSoundSync::StopAll(AudioDevice* device) {
  if (device)
    for (const Play& p : plays_) device->StopEffect(p.id);
  plays_.clear();
}

}  // namespace pawlish
